/*
 * Keeps a map from press source to the control that was hit, null included, filled by presses and
 * emptied by releases.
 */
#include "platform/button_press.h"

#include <map>

namespace platform {

namespace {

std::map<int, Control*> captured;

} // namespace

void press_at(Window& window, int x, int y, int source) {
    Control* c = window.hit_test(x, y);
    captured[source] = c;
    if (c && c->on_mouse_down) c->on_mouse_down();
}

void release(int source) {
    auto it = captured.find(source);
    if (it == captured.end()) return;
    Control* c = it->second;
    // Forgotten before the handler runs, so a release made from inside the handler finds nothing
    // to repeat.
    captured.erase(it);
    if (c && c->on_mouse_up) c->on_mouse_up();
}

void release_all() {
    while (!captured.empty())
        release(captured.begin()->first);
}

} // namespace platform
