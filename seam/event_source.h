#pragma once

namespace platform {

// Where the events of the system come from. Each front end has its own.

// Hands each event that the system has queued now to handle (event.h), one at a time, so
// that a handler that pumps again inside takes the events after its own in their order;
// true if there were any.
bool handle_queued_events();

// Blocks until an event comes or the clock (clock.h) reaches due_ms; with due_ms negative,
// until an event comes or a second has passed.
void wait_for_event(double due_ms);

} // namespace platform
