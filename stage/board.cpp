/*
 * Scales source pictures into 16 x 16 tiles and paints a stage from them; the cell code is the
 * tile's index, so Picture3 needs a tile for each code used.
 */
#include "stage/board.h"

#include "platform/raster.h"
#include "state/game_state.h"
#include "ui/game_window.h"

namespace lanzette {

void prep_tile(int16_t tile, int16_t source) {
    platform::stretch_blt(Picture3[tile], 0, 0, 16, 16, Picture2[source], 0, 0, 17, 17);
}

void draw_stage(int16_t stage) {
    for (int y = 1; y <= BOARD_ROWS; ++y) {
        for (int x = 1; x <= BOARD_COLUMNS; ++x) {
            int16_t c = stage_map[y][x][stage];
            platform::bit_blt(Pic_game, 16 * (x - 1), 16 * (y - 1), 16, 16, Picture3[c], 0, 0);
        }
    }
    pos_x = start_pos[stage].x;
    pos_y = start_pos[stage].y;
    // Cells count from 1 and pixels from 0: row 5 gives top 64.
    Tex_yajirusi.set_top(static_cast<int16_t>(16 * (start_pos[stage].y - 1)));
    Tex_yajirusi.set_left(static_cast<int16_t>(16 * (start_pos[stage].x - 1)));
}

} // namespace lanzette
