#pragma once

#include "tools/generators/pictures/picture.h"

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
// The large icon's snowy night without the knight, full bleed, shrunk by zoom about its
// middle: at 1 it fills the square as in the large icon, below 1 more night lies round it.
Picture make_night(int size, double zoom);
// Draws the knight into a night of make_night's, where the large icon has him.
void draw_icon_knight(Picture& night, double zoom);
// The knight on his night shrunk so far that he stays inside the middle circle of 80 % of
// the side, which a launcher's mask of any shape keeps; the night fills the square.
constexpr double MASKABLE_ZOOM = 0.8;
// That icon at a size, every pixel opaque, for launchers that cut icons to their own shape.
Picture make_maskable_icon_at(int size);
// Draws the knight with his lance into the left 60 columns, the lance's tip cut by the top.
void draw_knight(Picture& picture);
// Draws the whole knight, the lance's tip included, height pixels tall, with the top left
// corner of his box at (left, top).
void draw_whole_knight(Picture& picture, int left, int top, int height);
// Draws the two lines of glowing lettering right of the knight.
void draw_lettering(Picture& picture);

} // namespace pictures
