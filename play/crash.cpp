/*
 * Plays out a crash from the wall to what follows it. It halts play, starts the sound, draws four
 * rays of tiles outward row by row, waits for the sound, then takes a spear and restarts the stage
 * or ends the game through stage_ends.
 */
#include "play/crash.h"

#include "platform/busy.h"
#include "platform/raster.h"
#include "play/stage_ends.h"
#include "sound/sound_channel.h"
#include "state/game_state.h"
#include "state/random.h"
#include "ui/game_window.h"

#include <array>
#include <cmath>

namespace lanzette {

namespace {

// Tiles land at (16 column, 16 row). A column far off the board is skipped while it is
// still a double, so no value overflows on its way to an integer.
void draw_crash_tile(double column, int row) {
    if (!(column > -2 && column < BOARD_COLUMNS + 2)) return;
    platform::bit_blt(Pic_game, 16 * static_cast<int>(column), 16 * row, 16, 16, Picture3[4], 0, 0);
}

// Follows the ray by rows: with pos_x 10, an angle of 0.785 and 3 rows, 3 / tan is just over 3, so
// the tile falls in column 13.
void draw_ray(float angle, double rows_from_arrow, int row) {
    double t = std::tan(static_cast<double>(angle));
    if (t == 0) return; // a ray at angle 0 has no column
    draw_crash_tile(std::floor(pos_x + rows_from_arrow / t), row);
}

void crash_delay() {
    for (int outer = 1; outer <= 1000; ++outer)
        for (int inner = 1; inner <= 1000; ++inner)
            platform::spend(CRASH_DELAY_UNITS);
}

} // namespace

void crash_sequence() {
    // Cleared before the waits below, so that presses and advancing ticks that come during them do
    // nothing.
    stage_live = false;
    sound_ctl(SND_STOP, "");
    bgm_loop = false;
    sound_ctl(SND_OPEN_PLAY, se_crash);

    std::array<float, 5> angle{};
    for (int c = 1; c <= 4; ++c) {
        double r = rnd();
        // Each ray gets its own quarter turn: for c = 2 and r = 0.5, 45 + 90 = 135 degrees, or
        // 2.355. Rays 1 and 2 go up, 3 and 4 down.
        angle[c] = static_cast<float>((std::floor(90 * r) + (c - 1) * 90) * 3.14 / 180);
    }
    int16_t upper_row = pos_y;
    int16_t lower_row = pos_y;
    Tex_yajirusi.set_visible(false);
    draw_crash_tile(pos_x, pos_y);

    for (int step = 1; step <= 32; ++step) {
        for (int ray = 1; ray <= 2; ++ray)
            if (upper_row > 0) draw_ray(angle[ray], pos_y - upper_row, upper_row);
        upper_row = static_cast<int16_t>(upper_row - 1);
        for (int ray = 3; ray <= 4; ++ray)
            draw_ray(angle[ray], lower_row - pos_y, lower_row);
        lower_row = static_cast<int16_t>(lower_row + 1);
        Pic_game.refresh();
        crash_delay();
    }

    wait_for_piece_end();
    // The count includes the spear in play: from 3, the third crash is the last.
    if (spears == 1) {
        Tex_yajirusi.set_visible(false);
        stage_ends().game_over();
    } else {
        Tex_yajirusi.set_visible(false);
        spears = static_cast<int16_t>(spears - 1);
        // Set before the restart, since start_stage hands it to slide_in.
        slide_kind = SLIDE_FROM_CRASH;
        stage_ends().restart();
    }
}

} // namespace lanzette
