#pragma once

namespace platform {

// How a front end spends a busy pause's time (busy.h): returns once the clock (clock.h)
// reads end_ms. Each front end has its own.
void wait_until(double end_ms);

// Each front end's terms for it. The owed time gathers until it comes to BUSY_PIECE_MS,
// so that the clock is not read for every small spend. A pause that follows the last
// within SAME_PAUSE_MS goes on from where that one ended: the game's own work between its
// spends counts as pause, as it did where the pause was a counted loop.
extern const double BUSY_PIECE_MS;
extern const double SAME_PAUSE_MS;

} // namespace platform
