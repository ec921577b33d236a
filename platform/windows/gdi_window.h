#pragma once

#include "platform/window.h"

#include <windows.h>

namespace platform {

// The class of every game window, its messages read by window_procedure (event_source.cpp).
inline constexpr const wchar_t* WINDOW_CLASS = L"LanzetteWindow";
LRESULT CALLBACK window_procedure(HWND handle, UINT message, WPARAM w, LPARAM l);

// The window shown in a system window, if any.
Window* window_with_handle(HWND handle);

// The size of a system window at a new DPI, as WM_GETDPISCALEDSIZE asks; false for none.
bool size_at_dpi(HWND handle, UINT dpi, SIZE& size);
// Moves a system window where WM_DPICHANGED suggests, or fills its monitor anew.
void follow_dpi(HWND handle, const RECT& suggested);

// Draws a system window's drawing area anew, as WM_PAINT asks.
void paint_window(HWND handle);

} // namespace platform
