#pragma once

namespace lanzette {

// A number uniform in [0, 1). One generator with a fixed seed: every run draws the
// same sequence.
double rnd();

// Starts the sequence over, as at program start.
void restart_random();

} // namespace lanzette
