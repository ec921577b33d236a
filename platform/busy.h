#pragma once

namespace platform {

// Busy pauses, in units of about a nanosecond of the desktop's counting each (busy_wait.h).
// In simulated time no time passes but the simulated cost of a unit, which is 0 unless a
// test models a slow machine.
void spend(int units);
void set_simulated_unit_cost(double ms);

} // namespace platform
