#include "platform/busy.h"

#include "platform/busy_wait.h"
#include "platform/clock.h"
#include "platform/native_window.h"

namespace platform {

namespace {

double simulated_unit_ms = 0;

} // namespace

void set_simulated_unit_cost(double ms) {
    simulated_unit_ms = ms;
}

void spend(int units) {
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
    wait_out(units);
}

} // namespace platform
