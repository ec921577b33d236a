#pragma once

#include <windows.h>

#include <functional>

namespace platform {

// Keys, for players who find the mouse awkward, as on the desktop: Space and Enter are a
// mouse button pressed in the middle of the picture; F11 and Alt+Enter switch full screen;
// Ctrl+Q asks the game window to close; Ctrl+= and Ctrl+- change the window's scale; M
// switches the mute. What a key message asks for, to run in its turn among the events; empty
// for any other key, which the system handles (Alt+F4 closes the window).
std::function<void()> key_action(HWND handle, UINT message, WPARAM key, LPARAM l);

} // namespace platform
