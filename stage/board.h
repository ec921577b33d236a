#pragma once

#include <cstdint>

namespace lanzette {

// Shrinks source picture Picture2(source) of 17 x 17 pixels into tile Picture3(tile).
void prep_tile(int16_t tile, int16_t source);

// Paints the 40 x 32 cells of a stage onto the board and puts the arrow on its start.
void draw_stage(int16_t stage);

} // namespace lanzette
