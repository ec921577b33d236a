#include "platform/screen.h"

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

} // namespace platform
