#pragma once

namespace platform {

// The scale that Windows gives the primary monitor, its DPI over 96: the Windows player's
// desktop scale, from which the game window's starting scale is chosen.
double primary_monitor_scale();

// Who hears that the windows went to a monitor of another DPI, or that their monitor's DPI
// changed, with the view's scale for the new DPI (scale_for_dpi, view_scale.h), at which the
// picture keeps about its size on the screen.
void on_monitor_scale_change(void (*handler)(int scale));

} // namespace platform
