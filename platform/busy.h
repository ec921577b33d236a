#pragma once

namespace platform {

// Burns CPU time in units of about a nanosecond each. It lives in its own file and works
// on a volatile counter, so the optimiser can never drop a busy pause as dead work.
// In simulated time it spends no CPU; the clock moves by units times the simulated cost
// of a unit, which is 0 unless a test models a slow machine.
void spend(int units);
void set_simulated_unit_cost(double ms);

// The front end took the game's own thread away for as long as this many units take (the
// browser's turns, in the page): the next busy pauses count them as spent, so that a pause
// lasts as long as where showing runs beside the game.
void count_as_spent(long long units);

} // namespace platform
