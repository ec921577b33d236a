#include "platform/video.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace platform {

void init_video() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return;
    // Software presents through the window surface cost a fraction of the OpenGL path,
    // and nothing may wait for vertical sync: every move shows at once.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "lanzette: cannot start video: %s\n", SDL_GetError());
        std::exit(1);
    }
}

} // namespace platform
