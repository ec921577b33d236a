#include "seam/busy_wait.h"

namespace platform {

// The null front end runs in simulated time, where busy pauses cost nothing (busy.h) and
// never come here; in real time a pause of nothing to wait for is over at once.
const double BUSY_PIECE_MS = 0.1;
const double SAME_PAUSE_MS = 2;

void wait_until(double) {}

} // namespace platform
