#include "platform/event.h"

#include "platform/button_press.h"
#include "seam/program.h"

namespace platform {

namespace {

void close_request(Window* w) {
    if (w && w->on_close_request) w->on_close_request();
}

} // namespace

void handle(const Event& e) {
    switch (e.kind) {
    case Event::Kind::press:
        if (e.window && e.window->is_shown()) {
            int x = 0, y = 0;
            e.window->to_logical(e.x, e.y, x, y);
            press_at(*e.window, x, y, e.source);
        }
        break;
    case Event::Kind::release:
        release(e.source);
        break;
    case Event::Kind::release_all:
        release_all();
        break;
    case Event::Kind::close_request:
        close_request(e.window);
        break;
    case Event::Kind::quit:
        // Before the game window can take the request (the start-up wait), there is
        // nothing to stop: end at once.
        if (Window* w = Window::closable())
            close_request(w);
        else
            end_program(0);
        break;
    case Event::Kind::exposed:
        if (e.window) e.window->repaint_all();
        break;
    case Event::Kind::resized:
        // Full screen arrives later than it is asked for; and a system may have dropped
        // what the window showed, also when the size stayed.
        if (e.window) e.window->renew_output();
        break;
    }
}

} // namespace platform
