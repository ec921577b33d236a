#include "seam/busy_wait.h"

#include "platform/clock.h"

namespace platform {

// Short pieces keep a pause's time even; a pause is busy work, spun rather than slept.
const double BUSY_PIECE_MS = 0.1;
const double SAME_PAUSE_MS = 2;

void wait_until(double end_ms) {
    while (now_ms() < end_ms) {
    }
}

} // namespace platform
