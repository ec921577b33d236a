#pragma once

#include <string>

namespace autoplay {

// Starts the game as its own start-up does, on the null front end in simulated time, with
// the stages of stage_path, and leaves it on the title screen. False when the file cannot be
// read.
bool start_headless_game(const std::string& stage_path);

} // namespace autoplay
