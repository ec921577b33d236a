/*
 * Plays a wave piece on its mixer channel, once through whatever the loop flag says.
 */
#include "sound/desktop/wave_piece.h"

#include "sound/desktop/sound_output.h"

namespace sound {

bool WavePiece::start(bool) {
    return Mix_PlayChannel(PIECE_CHANNEL, chunk_.get(), 0) != -1;
}

void WavePiece::pause() {
    Mix_Pause(PIECE_CHANNEL);
}

void WavePiece::resume(bool) {
    Mix_Resume(PIECE_CHANNEL);
}

void WavePiece::rewind() {
    Mix_HaltChannel(PIECE_CHANNEL);
}

bool WavePiece::sounding() const {
    return Mix_Playing(PIECE_CHANNEL) != 0;
}

double WavePiece::length_seconds() const {
    // alen counts bytes in the output format: 352800 / (4 * 44100) is 2 seconds.
    return double(chunk_->alen) / (OUTPUT_FRAME_BYTES * OUTPUT_RATE);
}

} // namespace sound
