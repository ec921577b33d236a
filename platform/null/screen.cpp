#include "seam/screen.h"

namespace platform {

namespace {

// No screen: the size a window is laid out for is that of a common one, as the desktop
// takes when the system tells none.
constexpr Area SCREEN{0, 0, 1024, 768};

} // namespace

int screen_width() {
    return SCREEN.w;
}

int screen_height() {
    return SCREEN.h;
}

Area usable_screen_area() {
    return SCREEN;
}

} // namespace platform
