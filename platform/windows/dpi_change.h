#pragma once

#include <windows.h>

#include <functional>

namespace platform {

// What a window's WM_DPICHANGED asks for, to run in its turn among the events: the view's
// scale for the new DPI, told to the handler of monitor_scale.h, and every window placed
// anew at the view's scale.
std::function<void()> dpi_change_action(UINT dpi);

// The view's scale for a DPI, as that action would make it: for WM_GETDPISCALEDSIZE, which
// Windows sends before WM_DPICHANGED.
int view_scale_at(UINT dpi);

} // namespace platform
