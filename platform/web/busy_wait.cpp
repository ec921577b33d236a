#include "platform/busy_wait.h"

#include "platform/web/page_turns.h"

namespace platform {

namespace {

// What a busy unit takes on the desktop, where a pause is a counted loop: the middle of what
// the slides and the crash took there, which varies by a fifth either way from one run to the
// next (bench/web/game_feel_web.py). The page's engines count at their own speeds, so a
// pause here waits out the time that its units stand for instead.
constexpr double DESKTOP_UNIT_MS = 0.40e-6;

// The owed time is waited out in pieces of about this: the clock is not read for every
// small spend, and a piece is long enough to rest through rather than spin.
constexpr double PIECE_MS = 8;
// Shorter than this, a rest would come back late: the last of a piece is spun.
constexpr double SHORTEST_REST_MS = 4;
// A pause that follows the last piece within this goes on from where it ended: the game's
// loop around its spends and the browser's turns count as pause, as the loop itself and
// the showing beside it do on the desktop. After a longer gap, a new pause starts.
constexpr double SAME_PAUSE_MS = 50;

double owed_ms = 0;
double paused_until = 0;

void wait_until(double end) {
    for (;;) {
        const double left = end - page_ms();
        if (left <= 0) return;
        if (left >= SHORTEST_REST_MS)
            rest(left - 1);
        else
            turn_if_due();
    }
}

} // namespace

void wait_out(int units) {
    owed_ms += units * DESKTOP_UNIT_MS;
    if (owed_ms < PIECE_MS) return;
    const double now = page_ms();
    if (now - paused_until > SAME_PAUSE_MS) paused_until = now;
    paused_until += owed_ms;
    owed_ms = 0;
    wait_until(paused_until);
}

} // namespace platform
