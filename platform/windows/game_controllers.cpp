#include "seam/game_controllers.h"

namespace platform {

// Pads are not read on Windows yet: the mouse plays the game.
void start_game_controllers() {}

} // namespace platform
