#pragma once

namespace platform {

// Runs the handler of every pending event, and of the input that comes meanwhile, then of
// every due timer, and returns; it lasts PUMP_UNITS (busy.h) at the least.
void pump_events();

// For a front end's event source: whether to ask the system for its input now, which it
// does at most once a millisecond, always when a tick is due and after a wait for input;
// between asks it hands out only the input that it already holds.
bool system_input_due();

// Runs the handlers of the events and ticks already pending, and never waits: in
// simulated time the clock does not move either.
void pump_pending_events();

// Pumps events as pump_events does; when nothing was pending, first sleeps until the
// next event or due tick, so that a wait inside a handler does not burn a core.
void pump_events_waiting();

// The program's idle loop: pumps events, sleeping until the next event or due tick.
// It never returns; the program ends through end_program.
[[noreturn]] void run_event_loop();

} // namespace platform
