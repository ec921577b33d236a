/*
 * Forecasts what one move of the button does to the arrow, without touching the game. predict
 * first checks that the hand allows the move, then passes a press or hold to step and a wait to
 * idle_tick. Both work on copies, so the caller's state stays as it was and a refused move leaves
 * no trace.
 */
#include "tools/stage_authors/autoplay/arrow_rules.h"

namespace autoplay {

namespace {

// Facing right at x 5 with stamina 7, the arrow comes out at x 6 with stamina 6.
std::optional<Outcome> step(const Board& board, ArrowState s) {
    if (s.stamina < 1) return std::nullopt; // the tick would force a random turn
    s.spin = 0;
    s.stamina -= 1;
    const int dx = s.direction == lanzette::DIR_RIGHT  ? 1
                   : s.direction == lanzette::DIR_LEFT ? -1
                                                       : 0;
    const int dy = s.direction == lanzette::DIR_DOWN ? 1 : s.direction == lanzette::DIR_UP ? -1 : 0;
    switch (board.cell(s.x + dx, s.y + dy)) {
    case lanzette::CELL_WALL:
        return std::nullopt;
    case lanzette::CELL_COUPLE:
        // The arrow is left on the cell before the couple; only the flag tells that the stage is
        // cleared.
        return Outcome{s, true};
    default:
        s.x += dx;
        s.y += dy;
        return Outcome{s, false};
    }
}

ArrowState idle_tick(ArrowState s) {
    s.stamina = LEAST_DRAWN_STAMINA;
    // Spin counts 1, 2, 3 on three idle ticks; the fourth sets it back to 0 and makes the
    // quarter-turn.
    if (s.spin < 3) {
        ++s.spin;
    } else {
        s.spin = 0;
        s.direction = lanzette::clockwise(static_cast<int16_t>(s.direction));
    }
    s.hand = Hand::ready;
    return s;
}

} // namespace

int16_t Board::cell(int x, int y) const {
    if (x < 1 || x > lanzette::BOARD_COLUMNS || y < 1 || y > lanzette::BOARD_ROWS)
        return lanzette::CELL_WALL;
    return map_[y][x][stage_];
}

std::optional<Outcome> predict(const Board& board, const ArrowState& now, Move move) {
    switch (move) {
    case Move::wait:
        if (now.hand == Hand::holding) return std::nullopt;
        return Outcome{idle_tick(now), false};
    case Move::press: {
        if (now.hand != Hand::ready) return std::nullopt;
        ArrowState held = now;
        held.hand = Hand::holding;
        return step(board, held);
    }
    case Move::hold:
        if (now.hand != Hand::holding) return std::nullopt;
        return step(board, now);
    case Move::release: {
        if (now.hand != Hand::holding) return std::nullopt;
        ArrowState let_go = now;
        let_go.hand = Hand::released;
        let_go.direction = lanzette::clockwise(static_cast<int16_t>(now.direction));
        return Outcome{let_go, false};
    }
    }
    return std::nullopt;
}

} // namespace autoplay
