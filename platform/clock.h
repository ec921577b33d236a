#pragma once

namespace platform {

// Milliseconds since the program started. In simulated time (the autoplayer) the clock
// stands still except when the event pump, finding nothing to do, jumps to the next tick.
double now_ms();
void use_simulated_time();
bool simulated_time();
void advance_simulated_time(double to_ms);

} // namespace platform
