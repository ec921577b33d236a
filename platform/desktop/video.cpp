#include "platform/desktop/video.h"

#include "seam/game_controllers.h"

#include "platform/desktop/ending_signals.h"
#include "platform/desktop/lost_display.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

namespace {

// SDL falls back to drawing nowhere without saying why; Xlib's own try tells.
std::string why_no_display() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (x && *x) {
        errno = 0;
        if (Display* display = XOpenDisplay(nullptr)) {
            XCloseDisplay(display);
            return std::string("the X server at ") + x +
                   " did not take the connection but answers now";
        }
        std::string why = std::string("cannot connect to the X server at ") + x;
        if (errno != 0) why += std::string(": ") + std::strerror(errno);
        return why;
    }
    if (wayland && *wayland) return std::string("cannot connect to the Wayland display ") + wayland;
    return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

} // namespace

void init_video() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return;
    // Software presents through the window surface cost a fraction of the OpenGL path,
    // and nothing may wait for vertical sync: every move shows at once.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "lanzette: cannot start video: %s\n", SDL_GetError());
        std::exit(1);
    }
    end_on_lost_display();
    notice_ending_signals();
    // Without a display SDL falls back to drawing nowhere; a game nobody can see must not
    // run on. Tests ask for the headless drivers by name.
    std::string driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        std::fprintf(stderr, "lanzette: no display to open a window on (%s)\n",
                     why_no_display().c_str());
        std::exit(1);
    }
}

void start_game_controllers() {
    // Pads are optional: without them the game plays on with mouse and keys.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

} // namespace platform
