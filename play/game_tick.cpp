/*
 * Runs the arrow, one timer tick at a time. An advancing tick uses up stamina, perhaps turns, then
 * looks at the cell ahead and steps, crashes or clears the stage; an idle tick spins the arrow and
 * renews its stamina. Crashes and clears run inside the tick, which returns only when they are
 * done.
 */
#include "play/game_tick.h"

#include "platform/busy.h"
#include "play/crash.h"
#include "play/stage_ends.h"
#include "state/game_state.h"
#include "state/random.h"
#include "ui/game_window.h"

#include <cmath>

namespace lanzette {

namespace {

struct Step {
    int16_t column;
    int16_t row;
};

Step step_of(int16_t dir) {
    switch (dir) {
    case DIR_UP:
        return {0, -1};
    case DIR_RIGHT:
        return {1, 0};
    case DIR_DOWN:
        return {0, 1};
    case DIR_LEFT:
        return {-1, 0};
    default:
        return {0, 0};
    }
}

// With rnd() from 0 to just under 1 this gives 7 to 14; 0.5 gives 11.
int16_t draw_stamina() {
    return static_cast<int16_t>(std::floor(8 * rnd() + 7));
}

// A place outside the stage array counts as a wall: nothing reads beyond it.
int16_t cell_at(int row, int column) {
    if (row < 0 || row > BOARD_ROWS || column < 0 || column > BOARD_COLUMNS) return CELL_WALL;
    return stage_map[row][column][stage_no];
}

// The loop excludes the old direction before the clockwise turn, not after it, so the arrow can
// still end up facing as before.
void forced_turn() {
    int16_t before = direction;
    while (direction == before)
        direction = static_cast<int16_t>(std::floor(4 * rnd() + 1));
    direction = clockwise(direction);
    Tex_yajirusi.set_caption(direction_glyph(direction));
    Tex_yajirusi.refresh();
    stamina = draw_stamina();
}

void pause_after_step() {
    // A larger wait_ticks shortens the pause: 22000 gives a move_delay of 1000, and so 1001
    // spends, as the count starts at 0.
    double move_delay = 22000000.0 / wait_ticks;
    for (double counter = 0; !(counter > move_delay); counter = counter + 1)
        platform::spend(STEP_PAUSE_UNITS);
}

void advancing_tick() {
    spin_count = 0;
    stamina = static_cast<int16_t>(stamina - 1);
    // A stamina of 7 lasts seven ticks; the eighth turns the arrow and goes on in the new
    // direction.
    if (stamina < 0) forced_turn();
    Step step = step_of(direction);
    // The position changes only for a free cell, so a crash starts its rays from the last free
    // place.
    switch (cell_at(pos_y + step.row, pos_x + step.column)) {
    case CELL_EMPTY:
    case CELL_START:
        pos_x = static_cast<int16_t>(pos_x + step.column);
        pos_y = static_cast<int16_t>(pos_y + step.row);
        Tex_yajirusi.set_top(16 * pos_y - 16);
        Tex_yajirusi.set_left(16 * pos_x - 16);
        pause_after_step();
        break;
    case CELL_WALL:
        crash_sequence();
        break;
    case CELL_COUPLE:
        slide_kind = SLIDE_FROM_CLEAR;
        stage_ends().cleared();
        break;
    default:
        break;
    }
}

void idle_tick() {
    stamina = draw_stamina();
    // Three ticks only count; the fourth turns the arrow.
    if (spin_count < 3) {
        spin_count = static_cast<int16_t>(spin_count + 1);
        return;
    }
    spin_count = 0;
    direction = clockwise(direction);
    Tex_yajirusi.set_caption(direction_glyph(direction));
}

} // namespace

void game_tick() {
    // A tick inside a crash's wait, or after a game over with the button still held,
    // would meet the same wall again: it does nothing.
    if (advancing && !stage_live) return;
    if (advancing)
        advancing_tick();
    else
        idle_tick();
}

void begin_advance() {
    if (!stage_live) return;
    advancing = true;
    // The first step comes with the press itself, without waiting for the timer.
    game_tick();
}

void release_turn() {
    advancing = false;
    direction = clockwise(direction);
    Tex_yajirusi.set_caption(direction_glyph(direction));
}

} // namespace lanzette
