#pragma once

namespace platform {

// Runs the handler of every pending event and due timer, then returns.
void pump_events();

// The program's idle loop: pumps events, sleeping until the next event or due tick.
// It never returns; the program ends through end_program.
[[noreturn]] void run_event_loop();

} // namespace platform
