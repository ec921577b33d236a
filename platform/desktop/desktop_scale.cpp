/*
 * Works out how much the desktop scales applications and, from that and the usable screen height,
 * the window scale to start at.
 */
#include "platform/desktop/desktop_scale.h"

#include "platform/desktop/video.h"
#include "platform/view_scale.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

double xft_dpi() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 0;
    const char* value = XGetDefault(display, "Xft", "dpi");
    double dpi = value ? std::atof(value) : 0;
    XCloseDisplay(display);
    return dpi;
}

} // namespace

double desktop_scale() {
    init_video();
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
        double dpi = xft_dpi();
        // A dpi of 144 gives 1.5; a missing or non-numeric value reads as 0 and falls through to
        // GDK_SCALE.
        if (dpi > 0) return dpi / 96;
    }
    if (const char* gdk = std::getenv("GDK_SCALE")) {
        double factor = std::atof(gdk);
        if (factor > 0) return factor;
    }
    return 1;
}

int default_window_scale_here(int picture_height) {
    init_video();
    SDL_Rect usable{};
    // A height of 768 stands in when SDL cannot tell the usable one.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) usable.h = 768;
    return default_window_scale(usable.h, picture_height, desktop_scale());
}

} // namespace platform
