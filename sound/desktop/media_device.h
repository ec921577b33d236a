#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "seam/media_device.h"
#include "sound/desktop/midi_synth.h"
#include "sound/desktop/wave_piece.h"
#include "sound/media_error.h"

namespace sound {

// The desktop's media device, on the sound output of sound/desktop/sound_output.h: MIDI files
// (.mid, .midi) play on the synthesizer, wave files (.wav) on a mixer channel. Without an open
// sound output every open fails with MEDIA_NO_AUDIO, and the wave player is silent.
class SynthDevice : public MediaDevice {
  public:
    OpenedPiece open(const std::string& path) override;
    void play_wave(const std::string& path, unsigned flags) override;
    // Starts loading the soundfont in the background, with the samples that the given
    // pieces use, so that no piece waits for it.
    void prepare(std::vector<std::string> pieces) override;
    // Whether that load is done, after waiting for it at most the given time.
    bool prepared(std::chrono::milliseconds wait) override;

  private:
    MidiSynth* midi_synth(const std::string& piece);

    std::unique_ptr<MidiSynth> synth_; // outlives the pieces, which play on it
    bool synth_tried_ = false;
    std::future<std::unique_ptr<MidiSynth>> loading_;
    ChunkPtr wave_; // the wave player's sound
};

} // namespace sound
