#include "seam/sound_output.h"

namespace sound {

// There is no output to open: the game goes on silent.
bool open_audio() {
    return false;
}

void close_audio() {}

} // namespace sound
