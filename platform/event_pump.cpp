#include "platform/event_pump.h"

#include "platform/busy.h"
#include "platform/clock.h"
#include "seam/event_source.h"
#include "seam/native_window.h"
#include "platform/timer.h"

namespace platform {

namespace {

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

} // namespace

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
        end_busy_pause();
        wait_for_event(next_timer_due());
        pump_once();
    }
}

void run_event_loop() {
    for (;;) {
        pump_events();
        if (simulated_time()) continue;
        end_busy_pause();
        wait_for_event(next_timer_due());
    }
}

} // namespace platform
