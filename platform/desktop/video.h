#pragma once

#include "platform/view_scale.h"

namespace platform {

// Starts SDL's video and events once; every window and the event pump need it.
void init_video();

// The part of a display that windows may take; 1024 x 768 where SDL cannot say.
Area usable_area_of_display(int display);

} // namespace platform
