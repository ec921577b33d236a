#pragma once

namespace platform {

// The size of the screen in pixels, as the front end finds it.
int screen_width();
int screen_height();

} // namespace platform
