#include "platform/web/page_turns.h"

#include "platform/busy.h"
#include "platform/web/page.h"

#include <emscripten.h>

namespace platform {

namespace {

// The commonest display refresh: the browser draws at most this often.
constexpr double FRAME_MS = 1000.0 / 60;

// The page's clock, also in simulated time: turns are about the screen.
double page_ms() {
    return emscripten_get_now();
}

double last_turn_ms = 0;
bool measuring = false;

// What a busy unit costs here, measured once over a pause long enough for the page's clock,
// which may step by a tenth of a millisecond; the first round lets the engine compile the
// loop at its best.
double unit_ms() {
    static const double measured = [] {
        constexpr int UNITS = 20000000;
        measuring = true; // no turns inside
        spend(UNITS);
        const double start = page_ms();
        spend(UNITS);
        const double ms = (page_ms() - start) / UNITS;
        measuring = false;
        return ms;
    }();
    return measured;
}

void take_turn() {
    const double unit = unit_ms();
    present_changes();
    const double start = page_ms();
    page_yield();
    last_turn_ms = page_ms();
    // On the desktop, showing runs beside the game; here the game waits for it.
    if (unit > 0) count_as_spent(static_cast<long long>((last_turn_ms - start) / unit));
}

} // namespace

void turn_if_due() {
    if (!measuring && page_ms() - last_turn_ms >= FRAME_MS) take_turn();
}

} // namespace platform
