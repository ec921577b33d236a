#pragma once

#include "tools/generators/music/score.h"

#include <cstdint>
#include <vector>

namespace compose {

// A format 1 Standard MIDI File: a conductor track with the title, time signature
// and tempo map, then one track per score track, all ending at the score's length.
std::vector<std::uint8_t> write_midi(const Score& score);

} // namespace compose
