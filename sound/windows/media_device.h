#pragma once

#include "seam/media_device.h"

namespace sound {

// The system's own media control: each piece is an MCI device of its own alias, opened by
// file type (the MIDI sequencer for .mid, the wave device for .wav) and told where to sound,
// while a ClockedPiece keeps the piece's time from the length the device gives at open. The
// game's mute stops the piece at the device and, once lifted, plays it on from where it
// stands by then ("play ALIAS from N"), so that pieces end, loop and are waited for as when
// heard; the sequencer and the wave device (MCISEQ, MCIWAVE) take no "set ... audio all off".
// A play from a place, not the sequencer's port switched to none and back, because a
// sequencer playing from a place sends the program changes and controllers before it, which
// a port switched off would lose.
// Where the system has no sound device (as under Wine on a machine without sound) a piece
// that opens keeps its time all the same. While muted the waves are not handed to the wave
// player (one waited for takes its length all the same). Each command of the sound channel
// and each text sent to the media control goes to the debugger's output (OutputDebugString,
// Wine's debugstr channel), with its result.
class MciDevice : public MediaDevice {
  public:
    OpenedPiece open(const std::string& path) override;
    void play_wave(const std::string& path, unsigned flags) override;
    void log_command(std::string_view command, int result) override;
};

// Whether the system has a MIDI or a wave output to sound on, as open_audio found.
bool system_has_sound();

} // namespace sound
