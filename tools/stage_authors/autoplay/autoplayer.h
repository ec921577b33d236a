#pragma once

#include <vector>

namespace autoplay {

enum class StageEnd { cleared, no_route, game_over, out_of_time };

// How a press ended: the button let go, or the arrow met the couple or a wall.
enum class PressEnd { released, couple, wall };

// One press on the board: where the arrow stood and which way it faced when the button went
// down, and how many cells it ran before the press ended.
struct Press {
    int x = 0;
    int y = 0;
    int direction = 0;
    int steps = 0;
    PressEnd end = PressEnd::released;
};

struct StageResult {
    StageEnd end = StageEnd::no_route;
    int presses = 0;
    int crashes = 0;
    std::vector<Press> route; // every press, in order
};

struct GameResult {
    std::vector<StageResult> stages; // the stages played, in order
    bool ending_reached = false;
};

// Plays a game from the title screen with the mouse alone, until the ending or the first
// stage that is not cleared.
GameResult play_game();

} // namespace autoplay
