#pragma once

#include <vector>

namespace autoplay {

enum class StageEnd { cleared, no_route, game_over, out_of_time };

struct StageResult {
    StageEnd end = StageEnd::no_route;
    int presses = 0;
    int crashes = 0;
};

struct GameResult {
    std::vector<StageResult> stages; // the stages played, in order
    bool ending_reached = false;
};

// Plays a game from the title screen with the mouse alone, until the ending or the first
// stage that is not cleared.
GameResult play_game();

} // namespace autoplay
