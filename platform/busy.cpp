#include "platform/busy.h"

#include "platform/clock.h"

namespace platform {

namespace {

double simulated_unit_ms = 0;

} // namespace

void set_simulated_unit_cost(double ms) {
    simulated_unit_ms = ms;
}

void spend(int units) {
    static volatile unsigned sink = 0;
    if (simulated_time()) {
        if (simulated_unit_ms > 0) advance_simulated_time(now_ms() + units * simulated_unit_ms);
        return;
    }
    for (int i = 0; i < units; ++i)
        sink = sink + 1;
}

} // namespace platform
