#include "platform/busy.h"

#include "platform/clock.h"
#include "seam/busy_wait.h"
#include "seam/native_window.h"

#include <limits>

namespace platform {

namespace {

double simulated_unit_ms = 0;

double owed_ms = 0;
double paused_until = -std::numeric_limits<double>::infinity();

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
    owed_ms += units * BUSY_UNIT_MS;
    if (owed_ms < BUSY_PIECE_MS) return;
    const double now = now_ms();
    if (now - paused_until > SAME_PAUSE_MS) paused_until = now;
    paused_until += owed_ms;
    owed_ms = 0;
    wait_until(paused_until);
}

void end_busy_pause() {
    paused_until = -std::numeric_limits<double>::infinity();
}

} // namespace platform
