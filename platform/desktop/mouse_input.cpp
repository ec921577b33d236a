#include "platform/desktop/mouse_input.h"

#include "platform/desktop/sdl_window.h"

namespace platform {

void push_mouse_button(const Window& window, bool down, int x, int y, Uint8 button) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(sdl_window(window));
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Logical pixels, at whatever scale the window is shown.
    window.to_drawing_area(x, y, e.button.x, e.button.y);
    SDL_PushEvent(&e);
}

} // namespace platform
