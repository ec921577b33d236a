#pragma once

#include <deque>
#include <functional>

namespace platform {

// Reads the pads that XInput reports, once start_game_controllers has found it, and queues
// each press or release of a south button as an action to run in its turn among the events.
void read_pads(std::deque<std::function<void()>>& actions);

// When a pad is next due to be read, for a wait that must not sleep past it; -1 without pads.
double next_pad_read();

} // namespace platform
