#include "platform/event_pump.h"

#include "platform/busy.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "seam/event_source.h"
#include "seam/native_window.h"

#include <limits>

namespace platform {

namespace {

// A pump asks the system for its input at most this often, which no player can tell, unless a
// tick is due, when the input that waits must go first. Where asking costs more than a pump's
// units (Wine's message queue took about 50 µs), the wait window's count of pumps, and the
// arrow's pace with it, stays what it is everywhere else.
constexpr double ASK_EVERY_MS = 1;
constexpr double NEVER_ASKED_MS = -std::numeric_limits<double>::infinity();

double asked_ms = NEVER_ASKED_MS;

// Input that came while a handler ran goes before a tick that fell due meanwhile: a release
// during a step's pause turns the arrow before the next tick can step it again, so a tap is
// one step.
bool handle_waiting_input() {
    bool any = false;
    while (handle_queued_events())
        any = true;
    return any;
}

bool pump_once() {
    hand_over_all_changes();
    bool any = handle_waiting_input();
    if (run_due_timers()) any = true;
    if (!any && simulated_time()) {
        double due = next_timer_due();
        if (due >= 0) {
            advance_simulated_time(due);
            run_due_timers();
            any = true;
        }
    }
    hand_over_all_changes();
    return any;
}

// Sleeps until the next event or due tick. The next busy pause then starts afresh, and the
// next pump asks the system for what woke it.
void wait_for_input() {
    end_busy_pause();
    wait_for_event(next_timer_due());
    asked_ms = NEVER_ASKED_MS;
}

} // namespace

bool system_input_due() {
    const double now = now_ms();
    const double due = next_timer_due();
    if (!simulated_time() && now - asked_ms < ASK_EVERY_MS && (due < 0 || due > now)) return false;
    asked_ms = now;
    return true;
}

void pump_events() {
    pump_once();
    spend(PUMP_UNITS);
}

void pump_pending_events() {
    handle_waiting_input();
    run_due_timers();
}

void pump_events_waiting() {
    if (!pump_once() && !simulated_time()) {
        wait_for_input();
        pump_once();
    }
}

void run_event_loop() {
    for (;;) {
        pump_once();
        if (!simulated_time()) wait_for_input();
    }
}

} // namespace platform
