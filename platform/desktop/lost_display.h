#pragma once

#include <X11/X.h>

namespace platform {

// From now on a broken connection to the X display ends the program with status 1 and one
// line on standard error, on whichever thread notices it first; so does a request that the
// display refuses because a watched window is gone (another program destroyed it). Any other
// refused request is named on standard error once, and the program goes on.
void end_on_lost_display();

// The windows whose loss ends the program: each from its making until just before the
// program destroys it itself.
void watch_window(XID window);
void unwatch_window(XID window);

} // namespace platform
