#include "platform/busy.h"

#include "platform/clock.h"

namespace platform {

void spend(int units) {
    static volatile unsigned sink = 0;
    if (simulated_time()) return;
    for (int i = 0; i < units; ++i)
        sink = sink + 1;
}

} // namespace platform
