#include "platform/busy.h"

#include "platform/clock.h"
#include "platform/native_window.h"

#include <algorithm>

namespace platform {

namespace {

double simulated_unit_ms = 0;
long long taken_by_front_end = 0;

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
    // A picture drawn before a long pause shows within a refresh; the clock is
    // read only every tenth of a millisecond of pause or so, not to slow the pause.
    static int since_check = 0;
    if (changes_waiting() && (since_check += units) >= 100000) {
        since_check = 0;
        hand_over_due_changes();
    }
    if (taken_by_front_end > 0) {
        const int counted = static_cast<int>(std::min<long long>(taken_by_front_end, units));
        taken_by_front_end -= counted;
        units -= counted;
    }
#ifdef LANZETTE_BUSY_LOOPS_PER_UNIT // the page's loop runs faster (cmake/web.cmake)
    units = static_cast<int>(units * LANZETTE_BUSY_LOOPS_PER_UNIT);
#endif
    for (int i = 0; i < units; ++i)
        sink = sink + 1;
}

void count_as_spent(long long units) {
    taken_by_front_end += units;
}

} // namespace platform
