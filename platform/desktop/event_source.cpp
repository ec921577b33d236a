/*
 * Moves events from SDL's queue to the platform's handle, and waits when there is nothing to do.
 * handle_queued_events removes events and dispatch translates them by type, while wait_for_event
 * leaves them queued for the next handle_queued_events.
 */
#include "seam/event_source.h"

#include "platform/clock.h"
#include "platform/desktop/key_input.h"
#include "platform/desktop/sdl_window.h"
#include "platform/event.h"
#include "platform/event_pump.h"

#include <SDL.h>

#include <cerrno>
#include <cmath>
#include <ctime>

namespace platform {

namespace {

void dispatch(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        handle(Event{Event::Kind::press, window_with_id(e.button.windowID), e.button.x, e.button.y,
                     e.button.button});
        break;
    case SDL_MOUSEBUTTONUP:
        handle(Event{Event::Kind::release, nullptr, 0, 0, e.button.button});
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            handle(Event{Event::Kind::close_request, window_with_id(e.window.windowID)});
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            handle(Event{Event::Kind::exposed, window_with_id(e.window.windowID)});
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            handle(Event{Event::Kind::release_all});
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            handle(Event{Event::Kind::resized, window_with_id(e.window.windowID)});
        }
        break;
    case SDL_QUIT:
        handle(Event{Event::Kind::quit});
        break;
    default:
        handle_key_or_pad(e);
        break;
    }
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
    // Carries into the seconds, since clock_nanosleep rejects a full second here: 0.9 s plus 0.3 s
    // becomes one second and 0.2 s.
    if (ts.tv_nsec >= 1000000000L) {
        ts.tv_sec += 1;
        ts.tv_nsec -= 1000000000L;
    }
    // The deadline is absolute, so a sleep that a signal interrupts resumes without lengthening
    // the wait.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

} // namespace

bool handle_queued_events() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return false;
    if (system_input_due()) SDL_PumpEvents();
    // Counted once, so events that arrive while these are handled wait for the next call and
    // cannot keep the loop going.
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

void wait_for_event(double due) {
    // A negative due means no tick to meet: return at an event or after a second.
    if (due < 0) {
        SDL_WaitEventTimeout(nullptr, 1000);
        return;
    }
    // SDL's wait rounds to whole milliseconds; wait for events until just before the
    // tick, then sleep to it exactly.
    double left = due - now_ms();
    // With 16.7 ms left, SDL waits up to 15 and about 1.7 remain to sleep; above 2, the timeout is
    // at least 1.
    if (left > 2 && SDL_WaitEventTimeout(nullptr, static_cast<int>(left) - 1)) return;
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    sleep_until(due);
}

} // namespace platform
