/*
 * Queues a made-up SDL button event for a window; nothing is handled here, the press or release
 * waits in SDL's queue.
 */
#include "platform/mouse_input.h"

namespace platform {

void push_mouse_button(const Window& window, bool down, int x, int y, Uint8 button) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(window.sdl_window());
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

} // namespace platform
