#include "platform/busy_wait.h"

namespace platform {

// Each unit is a turn of a loop on a volatile counter, so the optimiser can never drop a
// busy pause as dead work: a pause lasts as long as this machine takes to count it. At the
// start of a cache line the loop never straddles two: where it did, a unit took a tenth
// longer, and a change anywhere in the program could move it there.
[[gnu::aligned(64)]] void wait_out(int units) {
    static volatile unsigned sink = 0;
    for (int i = 0; i < units; ++i)
        sink = sink + 1;
}

} // namespace platform
