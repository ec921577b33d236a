#pragma once

#include "platform/view_scale.h"

namespace platform {

// The size of the screen in pixels, as the front end finds it.
int screen_width();
int screen_height();

// The part of the first screen that windows may take (no panels, no docks).
Area usable_screen_area();

} // namespace platform
