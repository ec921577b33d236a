#pragma once

#include "platform/window.h"

namespace platform {

// A press of one source (a mouse button, a key, a pad's button) at a logical pixel of a
// window goes to the control there; its release goes to that same control.
void press_at(Window& window, int x, int y, int source);
void release(int source);
// Every held source lets go: the window lost focus and will not hear the releases.
void release_all();

} // namespace platform
