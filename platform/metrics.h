#pragma once

namespace platform {

// Logical resolution of 96 pixels per inch: 1440 twips to the inch, 15 to the pixel.
constexpr double TWIPS_PER_PIXEL = 15.0;

// Like the desktop clock this game was made for, no timer ticks faster than this,
// whatever shorter interval it is given.
constexpr int TIMER_GRANULARITY_MS = 55;

// The screen's size in twips and its twips per pixel.
double screen_width_twips();
double screen_height_twips();
double twips_per_pixel_x();
double twips_per_pixel_y();

} // namespace platform
