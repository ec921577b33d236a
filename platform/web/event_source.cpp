#include "seam/event_source.h"

#include "platform/button_press.h"
#include "platform/clock.h"
#include "platform/event.h"
#include "platform/event_pump.h"
#include "platform/web/page.h"
#include "platform/web/page_input.h"
#include "platform/web/page_turns.h"
#include "platform/window.h"

#include <emscripten.h>

#include <algorithm>
#include <deque>

namespace platform {

namespace {

// Sources of presses that are not the mouse's buttons, apart from them.
constexpr int PAGE_SOURCE = 0x100;

void (*mute_key)() = nullptr;

std::deque<page_event> queued;

bool take_page_events() {
    page_event e{};
    while (page_next_event(&e))
        queued.push_back(e);
    return !queued.empty();
}

Window* shown_window() {
    for (Window* w : Window::all())
        if (w->is_shown()) return w;
    return nullptr;
}

int source_of(const page_event& e) {
    return e.source < PAGE_TOUCH ? e.source : PAGE_SOURCE + e.source;
}

void dispatch(const page_event& e) {
    switch (e.kind) {
    case PAGE_PRESS:
        if (Window* w = shown_window()) {
            // A key, or a touch beside the picture, presses the middle of the window, as the
            // desktop's keys do.
            if (e.x < 0)
                press_at(*w, w->inner_width() / 2, w->inner_height() / 2, source_of(e));
            else
                handle(Event{Event::Kind::press, w, e.x, e.y, source_of(e)});
        }
        break;
    case PAGE_RELEASE:
        handle(Event{Event::Kind::release, nullptr, 0, 0, source_of(e)});
        break;
    case PAGE_RELEASE_ALL:
        handle(Event{Event::Kind::release_all});
        break;
    case PAGE_MUTE_KEY:
        if (mute_key) mute_key();
        break;
    default:
        break;
    }
}

} // namespace

bool handle_queued_events() {
    turn_if_due();
    if (system_input_due()) take_page_events();
    bool any = false;
    // One at a time: a handler that pumps inside takes the events after its own.
    while (!queued.empty()) {
        page_event e = queued.front();
        queued.pop_front();
        dispatch(e);
        any = true;
    }
    return any;
}

void wait_for_event(double due_ms) {
    const double give_up = due_ms < 0 ? now_ms() + 1000 : due_ms;
    present_changes();
    // Sleeping hands the browser its turns; the timer's clamp of a few milliseconds is
    // nothing against the game's ticks.
    while (!take_page_events()) {
        const double left = give_up - now_ms();
        if (left <= 0) return;
        emscripten_sleep(static_cast<unsigned>(std::clamp(left, 1.0, 10.0)));
    }
}

void on_page_mute_key(void (*handler)()) {
    mute_key = handler;
}

} // namespace platform
