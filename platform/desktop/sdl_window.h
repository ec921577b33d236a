#pragma once

#include "platform/window.h"

#include <SDL.h>

namespace platform {

// The SDL window of a loaded window, else null.
SDL_Window* sdl_window(const Window& window);

// The window whose SDL window has this id, if any.
Window* window_with_id(Uint32 id);

} // namespace platform
