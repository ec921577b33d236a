#include "seam/busy_wait.h"

#include "platform/clock.h"
#include "platform/desktop/ending_signals.h"
#include "platform/event.h"

namespace platform {

// Short pieces keep a pause's time as even as the counted loop kept it; a pause is busy
// work on the desktop, spun rather than slept.
const double BUSY_PIECE_MS = 0.1;
const double SAME_PAUSE_MS = 2;

namespace {

// A signal that asks the program to end, which no pump sees during a pause, ends it here as
// a pump would end it on SDL's quit request.
[[gnu::noinline, gnu::cold]] void end_as_asked() {
    handle(Event{Event::Kind::quit});
}

} // namespace

void wait_until(double end_ms) {
    while (now_ms() < end_ms)
        if (ending_signal_came()) end_as_asked();
}

} // namespace platform
