#pragma once

#include "seam/sound_output.h"

namespace sound {

// The mixer's output, fixed so that the synthesizer can write straight into it.
constexpr int OUTPUT_RATE = 44100;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int OUTPUT_FRAME_BYTES = OUTPUT_CHANNELS * 2;
// About 23 ms: short enough that the end of a piece is noticed well within a poll.
constexpr int OUTPUT_BUFFER_FRAMES = 1024;

// Mixer channels kept apart from any other use: the wave piece on the alias, and the wave player.
constexpr int PIECE_CHANNEL = 0;
constexpr int WAVE_PLAYER_CHANNEL = 1;

bool audio_is_open();

} // namespace sound
