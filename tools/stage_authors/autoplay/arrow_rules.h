#pragma once

#include <cstdint>
#include <optional>

#include "state/game_state.h"

namespace autoplay {

// The player's finger on the button. After letting go a player presses again only once a
// tick has passed: nobody clicks twice within one tick.
enum class Hand : uint8_t { ready, holding, released };

enum class Move : uint8_t { wait, press, hold, release };

// What the player sees or counts between two ticks.
struct ArrowState {
    int x = 0;
    int y = 0;
    int direction = lanzette::DIR_UP;
    int spin = 0; // idle ticks toward the next quarter-turn, 0..3
    int stamina = 0;
    Hand hand = Hand::ready;
};

// An idle tick draws stamina from 7 to 14; the player cannot foresee which.
constexpr int LEAST_DRAWN_STAMINA = 7;
constexpr int MOST_STAMINA = 14;

// The cells of one stage as drawn; everything off the drawn board counts as a wall.
class Board {
  public:
    Board(const lanzette::StageMap& map, int stage) : map_(map), stage_(stage) {}
    int16_t cell(int x, int y) const;

  private:
    const lanzette::StageMap& map_;
    int stage_;
};

struct Outcome {
    ArrowState next;
    bool clears = false;
};

// What a move surely leads to; nothing when the move is not open to the hand, would run into
// a wall, or would leave the direction to a forced random turn. After a tick the stamina is
// taken at its least possible draw.
std::optional<Outcome> predict(const Board& board, const ArrowState& now, Move move);

} // namespace autoplay
