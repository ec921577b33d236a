#pragma once

#include "platform/control.h"

#include <cstdint>

namespace lanzette {

// Sets width, then height, then left, then top, in pixels of the control's container.
void set_bounds(platform::Control& control, int16_t width, int16_t height, int16_t left,
                int16_t top);

// Rounds to the nearest whole number, ties to the even one.
int16_t round_even(double value);

} // namespace lanzette
