#include "platform/desktop/lost_display.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace platform {

namespace {

std::atomic_flag noticed = ATOMIC_FLAG_INIT;

// Xlib's own handler calls exit(): destructors would then run under the threads that still
// present and play. Ending at once runs none; the system takes back all the rest.
int lost(Display*) {
    if (!noticed.test_and_set()) {
        static const char line[] = "lanzette: lost the connection to the display\n";
        (void)!write(STDERR_FILENO, line, sizeof line - 1);
        std::_Exit(1);
    }
    // Another thread is ending the program; this one must not return into Xlib.
    for (;;)
        pause();
}

} // namespace

void end_on_lost_display() {
    XSetIOErrorHandler(lost);
}

} // namespace platform
