#pragma once

#include <string>
#include <vector>

namespace sound {

// The soundfonts for MIDI pieces, in the order to try them: the existing files named in
// SDL_SOUNDFONTS (paths separated by ';' or ':'), then the usual system soundfonts; a file
// reached again under another name is left out.
std::vector<std::string> soundfont_candidates();

} // namespace sound
