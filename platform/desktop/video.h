#pragma once

namespace platform {

// Starts SDL's video and events once; every window and the event pump need it.
void init_video();

} // namespace platform
