#pragma once

#include "tools/picture.h"

namespace pictures {

// The icon's transparent colour in the BMP; the game sets it as the colour key.
constexpr Rgba ICON_KEY = rgb(0xFF00FF);

Picture make_wall();
Picture make_star();
Picture make_splash();
Picture make_icon();
// Draws the knight with his lance into the left 60 columns.
void draw_knight(Picture& picture);
// Draws the two lines of glowing lettering right of the knight.
void draw_lettering(Picture& picture);

} // namespace pictures
