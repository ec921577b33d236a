#pragma once

#include <windows.h>

namespace platform {

// The DPI at which Windows scales nothing: its scale 1.
inline constexpr UINT STANDARD_DPI = 96;

// The DPI that Windows gives a monitor or a window's monitor. The calls for it came with
// Windows 8.1 and 10 (1607) and are looked up at run time; before them, the system's one
// DPI.
UINT monitor_dpi(HMONITOR monitor);
UINT window_dpi(HWND handle);

// Grows a drawing area's rectangle into its window's, with the frame that Windows draws at
// that DPI.
void add_frame(RECT& area, DWORD style, DWORD extended, UINT dpi);

} // namespace platform
