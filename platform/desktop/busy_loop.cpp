#include "platform/busy_wait.h"

namespace platform {

// Each unit is a turn of a loop on a volatile counter, so the optimiser can never drop a
// busy pause as dead work: a pause lasts as long as this machine takes to count it.
void wait_out(int units) {
    static volatile unsigned sink = 0;
    for (int i = 0; i < units; ++i)
        sink = sink + 1;
}

} // namespace platform
