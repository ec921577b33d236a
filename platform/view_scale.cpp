/*
 * Picks whole-number scales, at least 1, for showing a picture, and keeps its window on the usable
 * screen. Picture sizes divide here, so they must not be zero. centred() turns a scale into a
 * Placement, which to_logical() undoes to find the picture pixel under a point.
 */
#include "platform/view_scale.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Rounds towards minus infinity, so points left of or above the picture stay outside it.
int floor_div(int a, int b) {
    int q = a / b;
    // Division truncates towards zero: -1 / 3 gives 0, which the remainder lowers to -1.
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

} // namespace

int default_window_scale(int usable_height, int picture_height, double desktop_scale) {
    int fits = std::clamp(usable_height / picture_height, 1, MAX_WINDOW_SCALE);
    int wanted = static_cast<int>(std::lround(desktop_scale));
    // An unscaled desktop aims for two thirds of the height: 1040 usable over 300 gives 693 / 300
    // = 2.
    if (wanted <= 1) wanted = std::max(1, (usable_height * 2 / 3) / picture_height);
    return std::min(wanted, fits);
}

int scale_for_dpi(int scale, int dpi_before, int dpi_after) {
    const double kept = static_cast<double>(scale) * dpi_after / dpi_before;
    return std::clamp(static_cast<int>(std::lround(kept)), 1, MAX_WINDOW_SCALE);
}

int fitting_scale(int area_width, int area_height, int picture_width, int picture_height) {
    // Unlike window scales, this has no upper limit.
    return std::max(1, std::min(area_width / picture_width, area_height / picture_height));
}

int largest_window_scale(const Area& usable, const Borders& frame, int picture_width,
                         int picture_height) {
    const int across = (usable.w - frame.left - frame.right) / picture_width;
    const int down = (usable.h - frame.top - frame.bottom) / picture_height;
    return std::clamp(std::min(across, down), 1, MAX_WINDOW_SCALE);
}

void keep_inside(const Area& usable, const Borders& frame, int width, int height, int& x, int& y) {
    // The outer max wins when the window is too big, so its left and top edges stay in view.
    x = std::max(std::min(x, usable.x + usable.w - frame.right - width), usable.x + frame.left);
    y = std::max(std::min(y, usable.y + usable.h - frame.bottom - height), usable.y + frame.top);
}

Placement centred(int area_width, int area_height, int picture_width, int picture_height,
                  int scale) {
    return Placement{(area_width - picture_width * scale) / 2,
                     (area_height - picture_height * scale) / 2, scale};
}

void to_logical(const Placement& at, int x, int y, int& logical_x, int& logical_y) {
    logical_x = floor_div(x - at.x, at.scale);
    logical_y = floor_div(y - at.y, at.scale);
}

} // namespace platform
