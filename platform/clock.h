#pragma once

namespace platform {

// Milliseconds since the program started. In simulated time (the autoplayer, tests) the
// clock stands still except when the event pump, finding nothing to do, jumps to the next
// tick, and busy pauses count their iterations without spending time on them.
double now_ms();
void set_simulated_time(bool simulated);
bool simulated_time();
void advance_simulated_time(double to_ms);

} // namespace platform
