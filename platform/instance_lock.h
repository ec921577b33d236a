#pragma once

namespace platform {

// True if another instance of the game runs. Otherwise this instance takes the lock,
// which the system releases when the process ends, however it ends.
bool another_instance_running();

} // namespace platform
