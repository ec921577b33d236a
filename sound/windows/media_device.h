#pragma once

#include "sound/media_device.h"

namespace sound {

// The system's own media control: each piece is an MCI device of its own alias, opened by
// file type (the MIDI sequencer for .mid, the wave device for .wav), sent the sound
// channel's texts; the waves go to the system's wave player. Without a sound device (as
// under Wine on a machine without sound) every open fails with MEDIA_NO_AUDIO and the wave
// player is silent. While muted the waves are not handed to the wave player (one waited for
// takes its length all the same); the pieces still sound: the sequencer and the wave device
// (MCISEQ, MCIWAVE) take no "set ... audio all off".
class MciDevice : public MediaDevice {
  public:
    OpenedPiece open(const std::string& path) override;
    void play_wave(const std::string& path, unsigned flags) override;
};

// Whether the system has a MIDI or a wave output to sound on, as open_audio found.
bool system_has_sound();

} // namespace sound
