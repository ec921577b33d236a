#include "platform/metrics.h"

#include "platform/video.h"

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

double screen_width_twips() {
    return desktop().w * twips_per_pixel_x();
}
double screen_height_twips() {
    return desktop().h * twips_per_pixel_y();
}
double twips_per_pixel_x() {
    return TWIPS_PER_PIXEL;
}
double twips_per_pixel_y() {
    return TWIPS_PER_PIXEL;
}

} // namespace platform
