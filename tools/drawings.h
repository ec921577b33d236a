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
// The icon at another size, each pixel the mean of the icon's pixels that it covers: larger
// sizes keep its crisp pixels, smaller ones blend them.
Picture make_icon_at(int size);
// Draws the knight with his lance into the left 60 columns.
void draw_knight(Picture& picture);
// Draws the two lines of glowing lettering right of the knight.
void draw_lettering(Picture& picture);

} // namespace pictures
