/*
 * Measures the primary screen in pixels; the usable area leaves out the taskbar, and becomes the
 * whole screen when the query fails or gives no width.
 */
#include "seam/screen.h"

#include <windows.h>

namespace platform {

int screen_width() {
    return GetSystemMetrics(SM_CXSCREEN);
}

int screen_height() {
    return GetSystemMetrics(SM_CYSCREEN);
}

Area usable_screen_area() {
    RECT work{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0) || work.right <= work.left)
        return {0, 0, screen_width(), screen_height()};
    return {work.left, work.top, work.right - work.left, work.bottom - work.top};
}

} // namespace platform
