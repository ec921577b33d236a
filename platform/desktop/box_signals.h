#pragma once

#include <functional>

namespace platform {

// Runs show, which puts up a message box and waits until it is closed, so that SIGTERM,
// SIGINT and SIGHUP (those the program does not ignore) take the box down and end the wait.
// SDL draws a box in a child process of its own and waits for it: that child dies with the
// program however the program ends, and answers signals as any program does. Returns the
// signal that took the box down, or 0 when the box was closed.
int show_until_signalled(const std::function<void()>& show);

} // namespace platform
