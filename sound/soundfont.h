#pragma once

#include <string>

namespace sound {

// The soundfont for MIDI pieces: the first existing file named in SDL_SOUNDFONTS (paths
// separated by ';' or ':'), else the first of the usual system soundfonts; empty when none.
std::string find_soundfont();

} // namespace sound
