#include "platform/desktop/lost_display.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace platform {

namespace {

std::atomic_flag noticed = ATOMIC_FLAG_INIT;

// The game window and the wait window, and room to spare. Read by whichever thread Xlib
// reports an error on.
std::array<std::atomic<XID>, 8> watched{};

// Xlib's own handlers call exit(): destructors would then run under the threads that still
// present and play. Ending at once runs none; the system takes back all the rest.
[[noreturn]] void end_with(const char* line, std::size_t length) {
    if (!noticed.test_and_set()) {
        (void)!write(STDERR_FILENO, line, length);
        std::_Exit(1);
    }
    // Another thread is ending the program; this one must not return into Xlib.
    for (;;)
        pause();
}

int lost(Display*) {
    static const char line[] = "lanzette: lost the connection to the display\n";
    end_with(line, sizeof line - 1);
}

bool is_watched(XID window) {
    return window != None && std::any_of(watched.begin(), watched.end(),
                                         [window](const auto& w) { return w == window; });
}

// Each kind of refusal once: SDL repeats a request every frame.
void name_once(Display* display, const XErrorEvent& error) {
    static std::mutex lock;
    static std::vector<std::array<int, 3>> named;
    const std::array<int, 3> kind{error.error_code, error.request_code, error.minor_code};
    std::lock_guard<std::mutex> hold(lock);
    if (std::find(named.begin(), named.end(), kind) != named.end()) return;
    named.push_back(kind);
    char text[128] = "";
    XGetErrorText(display, error.error_code, text, sizeof text);
    std::fprintf(stderr, "lanzette: the display refused a request (%s, request %d.%d); going on\n",
                 text, error.request_code, error.minor_code);
}

int refused(Display* display, XErrorEvent* error) {
    if ((error->error_code == BadWindow || error->error_code == BadDrawable) &&
        is_watched(error->resourceid)) {
        static const char line[] = "lanzette: another program destroyed the game's window\n";
        end_with(line, sizeof line - 1);
    }
    name_once(display, *error);
    return 0;
}

} // namespace

void end_on_lost_display() {
    XSetIOErrorHandler(lost);
    // In place of SDL's, which passes every error on to Xlib's. SDL sets handlers of its own
    // around a few calls, and puts back the one before: this one.
    XSetErrorHandler(refused);
}

void watch_window(XID window) {
    if (window == None) return;
    for (auto& w : watched) {
        XID none = None;
        if (w.compare_exchange_strong(none, window)) return;
    }
}

void unwatch_window(XID window) {
    if (window == None) return;
    for (auto& w : watched) {
        XID same = window;
        if (w.compare_exchange_strong(same, None)) return;
    }
}

} // namespace platform
