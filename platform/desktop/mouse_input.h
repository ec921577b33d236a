#pragma once

#include "platform/window.h"

#include <SDL.h>

namespace platform {

// Queues a press or release of a mouse button at logical pixel (x, y) of a window, as if
// the player had made it; the next event pump delivers it. The autoplayer plays this way.
void push_mouse_button(const Window& window, bool down, int x, int y,
                       Uint8 button = SDL_BUTTON_LEFT);

} // namespace platform
