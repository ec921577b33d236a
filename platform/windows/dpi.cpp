/*
 * Answers DPI questions with the newest call that this Windows has, falling back step by step: a
 * window's own DPI, then its monitor's, then the system's single figure. The looked-up functions
 * are kept in statics, so a missing one is remembered as null and not searched for again.
 */
#include "platform/windows/dpi.h"

#include <shellscalingapi.h>

namespace platform {

namespace {

// A function of a system library, or null where this Windows lacks it. Through a function
// of no arguments, which the compiler lets stand for any other.
template <typename Function> Function system_function(const wchar_t* library, const char* name) {
    // The library is not freed, since the returned pointer is valid only while it stays loaded.
    HMODULE module = LoadLibraryW(library);
    if (!module) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

using DpiForMonitor = HRESULT(WINAPI*)(HMONITOR, MONITOR_DPI_TYPE, UINT*, UINT*);
using DpiForWindow = UINT(WINAPI*)(HWND);
using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

UINT system_dpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : STANDARD_DPI;
}

} // namespace

UINT monitor_dpi(HMONITOR monitor) {
    static const auto for_monitor =
        system_function<DpiForMonitor>(L"shcore.dll", "GetDpiForMonitor");
    UINT x = 0, y = 0;
    if (for_monitor && monitor && for_monitor(monitor, MDT_EFFECTIVE_DPI, &x, &y) == S_OK && y > 0)
        return y;
    return system_dpi();
}

UINT window_dpi(HWND handle) {
    static const auto for_window = system_function<DpiForWindow>(L"user32.dll", "GetDpiForWindow");
    // GetDpiForWindow gives 0 for an invalid handle, which also falls through to the monitor's
    // DPI.
    if (for_window)
        if (const UINT dpi = for_window(handle)) return dpi;
    return monitor_dpi(MonitorFromWindow(handle, MONITOR_DEFAULTTONEAREST));
}

void add_frame(RECT& area, DWORD style, DWORD extended, UINT dpi) {
    static const auto adjust =
        system_function<AdjustForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
    // FALSE says that the window has no menu bar. The older call takes no DPI.
    if (!adjust || !adjust(&area, style, FALSE, extended, dpi))
        AdjustWindowRectEx(&area, style, FALSE, extended);
}

} // namespace platform
