#pragma once

namespace platform {

// Starts SDL's video and events once; every window and the event pump need it.
void init_video();

// Starts SDL's pads. Every event pump then polls them, which makes it slower: start them
// after the speed measurement, which counts pumps.
void start_game_controllers();

} // namespace platform
