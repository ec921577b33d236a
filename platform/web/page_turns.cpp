#include "platform/web/page_turns.h"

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

} // namespace

void take_turn() {
    present_changes();
    page_yield();
    last_turn_ms = page_ms();
}

void turn_if_due() {
    if (page_ms() - last_turn_ms >= FRAME_MS) take_turn();
}

} // namespace platform
