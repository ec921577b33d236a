#pragma once

#include "tools/picture.h"

namespace pictures {

// The icon's transparent colour in the BMP; the game sets it as the colour key.
constexpr Rgba ICON_KEY = rgb(0xFF00FF);

Picture make_wall();
Picture make_star();
Picture make_splash();
Picture make_icon();
// The icon with true transparency where the BMP has the key colour.
Picture make_clear_icon();
// The icon at another size. Up to 48 pixels, each pixel is the mean of the icon's pixels that
// it covers; from 64 on, the icon is the knight on a snowy night, drawn at that size.
Picture make_icon_at(int size);
// The large icon at a size, drawn as it is, each edge hard.
Picture make_knight_icon(int size);
// Draws the knight with his lance into the left 60 columns, the lance's tip cut by the top.
void draw_knight(Picture& picture);
// Draws the whole knight, the lance's tip included, height pixels tall, with the top left
// corner of his box at (left, top).
void draw_whole_knight(Picture& picture, int left, int top, int height);
// Draws the two lines of glowing lettering right of the knight.
void draw_lettering(Picture& picture);

} // namespace pictures
