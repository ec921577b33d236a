#pragma once

namespace lanzette {

// A step into a wall: the crash sound and rays, a spear lost, a restart or game over.
void crash_sequence();

// Busy units per iteration of the delay after each step of the rays.
constexpr int CRASH_DELAY_UNITS = 55;

} // namespace lanzette
