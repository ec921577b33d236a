#pragma once

namespace platform {

// How much the desktop scales applications: Xft.dpi over 96, else GDK_SCALE, else 1.
double desktop_scale();

// The window scale to start at on this desktop, for a picture of the given height.
int default_window_scale_here(int picture_height);

} // namespace platform
