#include "seam/busy_wait.h"

#include "platform/clock.h"
#include "platform/web/page_turns.h"

namespace platform {

// Pieces long enough to rest through rather than spin, which spares a phone's battery; the
// browser's turns between them count as pause.
const double BUSY_PIECE_MS = 8;
const double SAME_PAUSE_MS = 50;

namespace {

// Shorter than this, a rest would come back late: the last of a piece is spun.
constexpr double SHORTEST_REST_MS = 4;

} // namespace

void wait_until(double end_ms) {
    for (;;) {
        const double left = end_ms - now_ms();
        if (left <= 0) return;
        if (left >= SHORTEST_REST_MS)
            rest(left - 1);
        else
            turn_if_due();
    }
}

} // namespace platform
