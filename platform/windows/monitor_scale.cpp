#include "platform/windows/monitor_scale.h"

#include "platform/view.h"
#include "platform/view_scale.h"
#include "platform/window.h"
#include "platform/windows/dpi.h"
#include "platform/windows/dpi_change.h"

namespace platform {

namespace {

void (*scale_change)(int) = nullptr;

UINT primary_monitor_dpi() {
    return monitor_dpi(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
}

// The DPI that the view's scale stands for, 0 for the primary monitor's, where the windows
// open. One for all windows, so that a change of DPI that every window hears changes the
// scale once.
UINT followed_dpi = 0;

UINT view_dpi() {
    if (followed_dpi == 0) followed_dpi = primary_monitor_dpi();
    return followed_dpi;
}

} // namespace

double primary_monitor_scale() {
    return static_cast<double>(primary_monitor_dpi()) / STANDARD_DPI;
}

void on_monitor_scale_change(void (*handler)(int scale)) {
    scale_change = handler;
}

std::function<void()> dpi_change_action(UINT dpi) {
    const UINT before = view_dpi();
    followed_dpi = dpi;
    return [dpi, before] {
        if (dpi != before && scale_change)
            scale_change(scale_for_dpi(current_view().scale, static_cast<int>(before),
                                       static_cast<int>(dpi)));
        Window::apply_view_to_all();
    };
}

int view_scale_at(UINT dpi) {
    return scale_for_dpi(current_view().scale, static_cast<int>(view_dpi()), static_cast<int>(dpi));
}

} // namespace platform
