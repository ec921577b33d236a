#pragma once

#include <memory>

#include "seam/media_device.h"

namespace sound {

// What the system's media device is told to do with one piece open on it. It only sounds:
// where the piece stands and whether it has ended is kept by the ClockedPiece over it.
class PieceVoice {
  public:
    virtual ~PieceVoice() = default;
    // Sounds from the given place, in milliseconds from the piece's start.
    virtual void play_from(double place_ms) = 0;
    // Holds it silent where it is.
    virtual void pause() = 0;
    // Silent, back at its start.
    virtual void seek_to_start() = 0;
    // Silent wherever it is, for the mute.
    virtual void stop() = 0;
};

// A piece that keeps its own time on the game's clock, from the length the system gave at
// open: it sounds, ends and is waited for the same whether the voice is heard or not. While
// the game is muted the voice is stopped, and when it is unmuted the voice plays from the
// place where the piece stands by then; a voice that fails (no sound device) changes nothing
// of the piece's time. A changed mute is followed at the next call, the status query at the
// latest, which the sound channel sends at each tick while a piece runs.
class ClockedPiece : public MediaPiece {
  public:
    ClockedPiece(std::unique_ptr<PieceVoice> voice, double length_ms);

    bool start(bool loop) override;
    void pause() override;
    void resume(bool loop) override;
    void rewind() override;
    bool sounding() const override;
    double length_seconds() const override { return length_ms_ / 1000; }

  private:
    // What the voice does: nothing, sound at the piece's place, or hold paused at it.
    enum class Voice { silent, sounding, held };

    double place_ms() const;
    void sound_from(double place_ms) const;
    void follow_mute() const;

    std::unique_ptr<PieceVoice> voice_;
    double length_ms_;
    bool running_ = false;
    double held_ms_ = 0; // not running: where the piece stands
    // The status query follows a changed mute too, which may start the voice there.
    mutable double started_ms_ = 0; // running: when the piece's round began
    mutable Voice voice_state_ = Voice::silent;
};

} // namespace sound
