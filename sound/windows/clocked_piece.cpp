#include "sound/windows/clocked_piece.h"

#include <utility>

#include "platform/clock.h"
#include "sound/mute.h"

namespace sound {

ClockedPiece::ClockedPiece(std::unique_ptr<PieceVoice> voice, double length_ms)
    : voice_(std::move(voice)), length_ms_(length_ms) {}

double ClockedPiece::place_ms() const {
    return running_ ? platform::now_ms() - started_ms_ : held_ms_;
}

void ClockedPiece::sound_from(double place_ms) const {
    voice_->play_from(place_ms);
    // The piece stands where the voice begins: a device slow to start (a MIDI port opened)
    // has the whole piece to sound, its end included.
    started_ms_ = platform::now_ms() - place_ms;
    voice_state_ = Voice::sounding;
}

void ClockedPiece::follow_mute() const {
    if (muted()) {
        if (voice_state_ != Voice::silent) voice_->stop();
        voice_state_ = Voice::silent;
    } else if (voice_state_ == Voice::silent && running_) {
        // Past its end the piece is over: nothing is left to sound until it starts again.
        const double place = place_ms();
        if (place < length_ms_) sound_from(place);
    }
}

bool ClockedPiece::start(bool) {
    running_ = true;
    started_ms_ = platform::now_ms();
    held_ms_ = 0;
    follow_mute();
    return true;
}

void ClockedPiece::pause() {
    follow_mute();
    held_ms_ = place_ms();
    running_ = false;
    if (voice_state_ == Voice::sounding) {
        voice_->pause();
        voice_state_ = Voice::held;
    }
}

void ClockedPiece::resume(bool) {
    follow_mute();
    started_ms_ = platform::now_ms() - held_ms_;
    running_ = true;
    // Played from its place rather than resumed: the sequencer (MCISEQ) takes no resume.
    if (voice_state_ == Voice::held)
        sound_from(held_ms_);
    else
        follow_mute();
}

void ClockedPiece::rewind() {
    running_ = false;
    held_ms_ = 0;
    if (voice_state_ != Voice::silent) voice_->seek_to_start();
    voice_state_ = Voice::silent;
}

bool ClockedPiece::sounding() const {
    follow_mute();
    return running_ && place_ms() < length_ms_;
}

} // namespace sound
