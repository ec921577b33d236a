#include "seam/event_source.h"

#include "platform/clock.h"
#include "platform/event.h"
#include "platform/event_pump.h"
#include "platform/windows/dpi_change.h"
#include "platform/windows/game_controllers.h"
#include "platform/windows/gdi_window.h"
#include "platform/windows/key_input.h"

#include <windowsx.h>

#include <deque>
#include <functional>

namespace platform {

namespace {

// What the window procedure made of the system's messages, in their order: events for the
// platform, and the keys' and pads' actions.
std::deque<std::function<void()>>& queued() {
    static std::deque<std::function<void()>> actions;
    return actions;
}

void queue(const Event& e) {
    queued().push_back([e] { handle(e); });
}

// The mouse's buttons as the desktop numbers them.
constexpr int LEFT_BUTTON = 1;
constexpr int MIDDLE_BUTTON = 2;
constexpr int RIGHT_BUTTON = 3;

void press(HWND handle, LPARAM l, int button) {
    // The release comes to this window even when the mouse has left it.
    SetCapture(handle);
    if (Window* w = window_with_handle(handle))
        queue(Event{Event::Kind::press, w, GET_X_LPARAM(l), GET_Y_LPARAM(l), button});
}

void release(int button) {
    if (!(GetKeyState(VK_LBUTTON) & 0x8000) && !(GetKeyState(VK_MBUTTON) & 0x8000) &&
        !(GetKeyState(VK_RBUTTON) & 0x8000))
        ReleaseCapture();
    queue(Event{Event::Kind::release, nullptr, 0, 0, button});
}

void for_window(HWND handle, Event::Kind kind) {
    if (Window* w = window_with_handle(handle)) queue(Event{kind, w});
}

// Moves every message that the system has for this thread into the queue of events.
void read_messages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Waits for a message of the system's until about the time (a millisecond later at most);
// true if one came.
bool message_before(double until) {
    const double left = until - now_ms();
    return left > 0 &&
           MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left + 1), QS_ALLINPUT,
                                       MWMO_INPUTAVAILABLE) == WAIT_OBJECT_0;
}

} // namespace

LRESULT CALLBACK window_procedure(HWND handle, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_LBUTTONDOWN:
        press(handle, l, LEFT_BUTTON);
        return 0;
    case WM_MBUTTONDOWN:
        press(handle, l, MIDDLE_BUTTON);
        return 0;
    case WM_RBUTTONDOWN:
        press(handle, l, RIGHT_BUTTON);
        return 0;
    case WM_LBUTTONUP:
        release(LEFT_BUTTON);
        return 0;
    case WM_MBUTTONUP:
        release(MIDDLE_BUTTON);
        return 0;
    case WM_RBUTTONUP:
        release(RIGHT_BUTTON);
        return 0;
    case WM_KILLFOCUS:
        queue(Event{Event::Kind::release_all});
        return 0;
    case WM_CLOSE:
        for_window(handle, Event::Kind::close_request);
        return 0;
    case WM_SIZE:
        for_window(handle, Event::Kind::resized);
        return 0;
    case WM_GETDPISCALEDSIZE:
        return size_at_dpi(handle, static_cast<UINT>(w), *reinterpret_cast<SIZE*>(l));
    case WM_DPICHANGED:
        follow_dpi(handle, *reinterpret_cast<const RECT*>(l));
        queued().push_back(dpi_change_action(HIWORD(w)));
        return 0;
    case WM_ENDSESSION:
        if (w) queue(Event{Event::Kind::quit});
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (auto action = key_action(handle, message, w, l)) {
            queued().push_back(std::move(action));
            return 0;
        }
        return DefWindowProcW(handle, message, w, l);
    case WM_SYSCOMMAND:
        // The game has no menu: Alt alone must not hold it in the system's menu loop.
        if ((w & 0xFFF0) == SC_KEYMENU) return 0;
        return DefWindowProcW(handle, message, w, l);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paint_window(handle);
        return 0;
    default:
        return DefWindowProcW(handle, message, w, l);
    }
}

bool handle_queued_events() {
    if (system_input_due()) read_messages();
    read_pads(queued());
    // Only those queued now: a handler that pumps again takes the events after its own.
    std::size_t pending = queued().size();
    const bool any = pending > 0;
    for (; pending > 0 && !queued().empty(); --pending) {
        const std::function<void()> action = std::move(queued().front());
        queued().pop_front();
        action();
    }
    return any;
}

void wait_for_event(double due) {
    if (!queued().empty()) return;
    // Without a tick due, the wait ends within a second all the same.
    const double until = due >= 0 ? due : now_ms() + 1000;
    // The pads are read while waiting, as SDL reads them on the desktop: a change of theirs
    // ends the wait. Their readings need no precision.
    for (double pads = next_pad_read(); pads >= 0 && pads < until; pads = next_pad_read()) {
        if (message_before(pads)) return;
        read_pads(queued());
        if (!queued().empty()) return;
    }
    if (due < 0) {
        message_before(until);
        return;
    }
    // The system's wait counts whole milliseconds: wait for messages until just before the
    // tick, then give the processor away until it comes.
    const double left = due - now_ms();
    if (left > 2 && MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left) - 1,
                                                QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_OBJECT_0)
        return;
    while (now_ms() < due && !GetQueueStatus(QS_ALLINPUT))
        Sleep(0);
}

} // namespace platform
