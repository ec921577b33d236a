#include "platform/busy_wait.h"

#include "platform/desktop/ending_signals.h"
#include "platform/event.h"

namespace platform {

namespace {

// A signal ends a pause within a fraction of a millisecond.
constexpr int UNITS_BETWEEN_CHECKS = 1 << 16;

// Each unit is a turn of a loop on a volatile counter, so the optimiser can never drop a
// busy pause as dead work: a pause lasts as long as this machine takes to count it. At the
// start of a cache line the loop never straddles two: where it did, a unit took a tenth
// longer, and a change anywhere in the program could move it there.
[[gnu::noinline, gnu::aligned(64)]] void count(int units) {
    static volatile unsigned sink = 0;
    for (int i = 0; i < units; ++i)
        sink = sink + 1;
}

// A signal that asks the program to end, which no pump sees during a pause, ends it here as
// a pump would end it on SDL's quit request.
[[gnu::noinline, gnu::cold]] void end_as_asked() {
    handle(Event{Event::Kind::quit});
}

[[gnu::noinline]] void wait_out_in_parts(int units) {
    for (; units > UNITS_BETWEEN_CHECKS; units -= UNITS_BETWEEN_CHECKS)
        wait_out(UNITS_BETWEEN_CHECKS);
    wait_out(units);
}

} // namespace

void wait_out(int units) {
    // The game's pauses come in short calls; a long one is checked as often.
    if (units > UNITS_BETWEEN_CHECKS) return wait_out_in_parts(units);
    if (ending_signal_came()) end_as_asked();
    count(units);
}

} // namespace platform
