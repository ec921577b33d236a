#include "platform/web/page_turns.h"

#include "platform/web/page.h"

#include <emscripten.h>

namespace platform {

namespace {

// The commonest display refresh: the browser draws at most this often.
constexpr double FRAME_MS = 1000.0 / 60;

double last_turn_ms = 0;

} // namespace

// The page's clock, also in simulated time: turns are about the screen.
double page_ms() {
    return emscripten_get_now();
}

void turn_if_due() {
    if (page_ms() - last_turn_ms < FRAME_MS) return;
    present_changes();
    page_yield(0);
    last_turn_ms = page_ms();
}

void rest(double ms) {
    present_changes();
    page_yield(ms);
    last_turn_ms = page_ms();
}

} // namespace platform
