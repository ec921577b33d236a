#include "platform/event_pump.h"

#include "platform/button_press.h"
#include "platform/clock.h"
#include "platform/key_input.h"
#include "platform/program.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "platform/window_output.h"

#include <SDL.h>

#include <cerrno>
#include <cmath>
#include <ctime>

namespace platform {

namespace {

void mouse_down(const SDL_MouseButtonEvent& e) {
    Window* w = Window::from_id(e.windowID);
    if (!w || !w->is_shown()) return;
    int x = 0, y = 0;
    w->to_logical(e.x, e.y, x, y);
    press_at(*w, x, y, e.button);
}

void close_request(Window* w) {
    if (w && w->on_close_request) w->on_close_request();
}

void dispatch(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        mouse_down(e.button);
        break;
    case SDL_MOUSEBUTTONUP:
        release(e.button.button);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            close_request(Window::from_id(e.window.windowID));
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            if (Window* w = Window::from_id(e.window.windowID)) w->repaint_all();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            release_all();
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // Full screen arrives later than it is asked for; and SDL has dropped the
            // window's surface, also when the size stayed.
            if (Window* w = Window::from_id(e.window.windowID)) w->renew_output();
        }
        break;
    case SDL_QUIT:
        // The session or a signal asks the program to end. Before the game window can
        // take the request (the start-up wait), there is nothing to stop: end at once.
        if (Window* w = Window::closable())
            close_request(w);
        else
            end_program(0);
        break;
    default:
        handle_key_or_pad(e);
        break;
    }
}

// Handles what is queued now, one event at a time, so that a handler that pumps again
// inside takes the events after its own in their order.
bool dispatch_pending() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return false;
    SDL_PumpEvents();
    int pending = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    bool any = false;
    SDL_Event e;
    for (int i = 0; i < pending; ++i) {
        if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) break;
        dispatch(e);
        any = true;
    }
    return any;
}

void sleep_until(double due) {
    double left = due - now_ms();
    if (left <= 0) return;
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    double whole = 0;
    double frac = std::modf(left / 1000.0, &whole);
    ts.tv_sec += static_cast<time_t>(whole);
    ts.tv_nsec += static_cast<long>(frac * 1e9);
    // With 900000000 ns on the clock and 250.5 ms left, the sum is 1150500000, which becomes one
    // more second and 150500000 ns. clock_nanosleep refuses a nanosecond part of a full second.
    if (ts.tv_nsec >= 1000000000L) {
        ts.tv_sec += 1;
        ts.tv_nsec -= 1000000000L;
    }
    // The deadline is absolute, so a signal that interrupts the sleep does not lengthen it.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

// Blocks until an event comes or the next timer falls due.
void wait_for_work() {
    double due = next_timer_due();
    if (due < 0) {
        SDL_WaitEventTimeout(nullptr, 1000);
        return;
    }
    // SDL's wait rounds to whole milliseconds; wait for events until just before the
    // tick, then sleep to it exactly.
    double left = due - now_ms();
    if (left > 2 && SDL_WaitEventTimeout(nullptr, static_cast<int>(left) - 1)) return;
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    sleep_until(due);
}

bool pump_once() {
    hand_over_all_changes();
    bool any = dispatch_pending();
    if (run_due_timers()) any = true;
    if (!any && simulated_time()) {
        double due = next_timer_due();
        if (due >= 0) {
            advance_simulated_time(due);
            run_due_timers();
            any = true;
        }
    }
    hand_over_all_changes();
    return any;
}

} // namespace

void pump_events() {
    pump_once();
}

void pump_pending_events() {
    dispatch_pending();
    run_due_timers();
}

void pump_events_waiting() {
    if (!pump_once() && !simulated_time()) {
        wait_for_work();
        pump_once();
    }
}

void run_event_loop() {
    for (;;) {
        pump_events();
        if (!simulated_time()) wait_for_work();
    }
}

} // namespace platform
