/*
 * Answers the time from a steady clock or, in simulated time, from a stored number.
 */
#include "platform/clock.h"

#include <chrono>

namespace platform {

namespace {

bool simulated = false;
double simulated_now = 0;

} // namespace

double now_ms() {
    if (simulated) return simulated_now;
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void set_simulated_time(bool on) {
    simulated = on;
}
bool simulated_time() {
    return simulated;
}

void advance_simulated_time(double to_ms) {
    // An earlier time is ignored, so the simulated clock never runs backwards.
    if (to_ms > simulated_now) simulated_now = to_ms;
}

} // namespace platform
