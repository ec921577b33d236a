/*
 * Places controls through their separate setters and rounds layout values.
 */
#include "ui/set_bounds.h"

#include <cmath>

namespace lanzette {

void set_bounds(platform::Control& control, int16_t width, int16_t height, int16_t left,
                int16_t top) {
    control.set_width(width);
    control.set_height(height);
    control.set_left(left);
    control.set_top(top);
}

int16_t round_even(double value) {
    // Under the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int16_t>(std::nearbyint(value));
}

} // namespace lanzette
