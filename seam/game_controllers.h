#pragma once

namespace platform {

// Starts listening to pads, where the front end has them. Every event pump then polls
// them, which makes it slower: start them after the speed measurement, which counts pumps.
void start_game_controllers();

} // namespace platform
