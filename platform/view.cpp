/*
 * Keeps the one current view: a changed one is stored first, then applied to the windows, then
 * told to the single handler; an equal one does nothing.
 */
#include "platform/view.h"

#include "platform/window.h"

namespace platform {

namespace {

View view;
void (*changed)(const View&) = nullptr;

} // namespace

const View& current_view() {
    return view;
}

void set_view(const View& wanted) {
    if (wanted.scale == view.scale && wanted.fullscreen == view.fullscreen) return;
    view = wanted;
    Window::apply_view_to_all();
    if (changed) changed(view);
}

void on_view_change(void (*handler)(const View& view)) {
    changed = handler;
}

} // namespace platform
