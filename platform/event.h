#pragma once

#include "platform/window.h"

namespace platform {

// What the player or the system did, as a front end reports it: the platform's handlers
// take it from here, the same for every front end.
struct Event {
    enum class Kind {
        press,         // a button went down at a point of the window's drawing area
        release,       // that button came up
        release_all,   // the window lost the focus: no button will report its release
        close_request, // the window's close button
        quit,          // the session or a signal asks the program to end
        exposed,       // the system lost what the window showed
        resized,       // the window's drawing area has a new size
    };
    Kind kind;
    Window* window = nullptr; // press, close_request, exposed, resized
    int x = 0;                // press: a point of the drawing area
    int y = 0;
    int source = 0; // press, release: which button; keys and pads have sources of their own
};

// Runs what the event asks for, handlers of the game included.
void handle(const Event& event);

} // namespace platform
