#pragma once

#include <cstdint>

namespace lanzette {

// Brings the board up from below while the screen before goes out at the top, with the
// slide sound; returns when the sound has ended.
void slide_in(int16_t kind);

// Busy units per iteration of the count before each step of a slide.
constexpr int SLIDE_UNITS = 750;

} // namespace lanzette
