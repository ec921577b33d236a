#include "seam/game_controllers.h"

namespace platform {

// No pads.
void start_game_controllers() {}

} // namespace platform
