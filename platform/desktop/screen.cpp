/*
 * Answers how large the screen and its usable part are, starting SDL's video itself so that
 * callers need no order of calls, and gives 1024 x 768 when SDL fails or reports an empty size.
 */
#include "seam/screen.h"

#include "platform/desktop/video.h"

#include <SDL.h>

namespace platform {

namespace {

SDL_DisplayMode desktop() {
    init_video();
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0) {
        mode.w = 1024;
        mode.h = 768;
    }
    return mode;
}

} // namespace

int screen_width() {
    return desktop().w;
}

int screen_height() {
    return desktop().h;
}

Area usable_screen_area() {
    return usable_area_of_display(0);
}

Area usable_area_of_display(int display) {
    init_video();
    SDL_Rect usable{};
    // Bounds count from the desktop's common origin, so x and y may be nonzero.
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return {0, 0, 1024, 768};
    return {usable.x, usable.y, usable.w, usable.h};
}

} // namespace platform
