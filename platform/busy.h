#pragma once

namespace platform {

// Busy pauses are counted in units that last the same time on every front end: 0.40 ns,
// what a turn of a counting loop took on the desktop that the pauses' counts were tuned on.
// A count is waited out in real time rather than counted, so that the slides, the crash and
// the arrow keep their pace whatever a machine or a browser's engine makes of a loop.
constexpr double BUSY_UNIT_MS = 0.40e-6;

// What one event pump lasts at the least, in busy units, its own work included: the wait
// window counts pumps, and a pump that costs the same everywhere keeps that count, and so
// the arrow's pace, the same everywhere too.
constexpr int PUMP_UNITS = 15000;

// In simulated time no time passes but the simulated cost of a unit, which is 0 unless a
// test models a slow machine.
void spend(int units);
void set_simulated_unit_cost(double ms);

// The program waited for input: the next busy pause starts afresh rather than going on
// from where the last ended.
void end_busy_pause();

} // namespace platform
