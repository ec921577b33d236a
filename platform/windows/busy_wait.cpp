#include "platform/busy_wait.h"

namespace platform {

// Each unit is a turn of a loop on a volatile counter, as on the desktop, so the optimiser
// can never drop a busy pause as dead work; at the start of a cache line the loop never
// straddles two.
[[gnu::noinline, gnu::aligned(64)]] void wait_out(int units) {
    static volatile unsigned sink = 0;
    for (int i = 0; i < units; ++i)
        sink = sink + 1;
}

} // namespace platform
