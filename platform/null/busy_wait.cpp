#include "platform/busy_wait.h"

namespace platform {

// The null front end runs in simulated time, where busy pauses cost nothing (busy.h) and
// never come here; in real time a pause of nothing to wait for is over at once.
void wait_out(int) {}

} // namespace platform
