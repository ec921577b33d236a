#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sound/desktop/midi_synth.h"
#include "sound/desktop/piece.h"
#include "sound/desktop/wave_piece.h"
#include "sound/media_device.h"
#include "sound/media_error.h"

namespace sound {

// The desktop's media device, on the sound output of audio_output.h: MIDI files (.mid, .midi) play
// on the synthesizer, wave files (.wav) on a mixer channel. Without an open sound output
// every command that would sound fails with MEDIA_NO_AUDIO.
class SynthDevice : public MediaDevice {
  public:
    int send_string(std::string_view command, std::string* reply, int reply_length) override;
    void execute(std::string_view command) override;
    void play_sound(std::string_view path, unsigned flags) override;
    double piece_length_seconds() const override;
    // Starts loading the soundfont in the background, with the samples that the given
    // pieces use, so that no piece waits for it.
    void prepare(std::vector<std::string> pieces) override;
    // Whether that load is done, after waiting for it at most the given time.
    bool prepared(std::chrono::milliseconds wait) override;

  private:
    enum class Position { at_start, running, paused };

    int open(const std::string& path);
    int play();
    MidiSynth* midi_synth(const std::string& piece);

    std::unique_ptr<MidiSynth> synth_; // outlives the piece, which plays on it
    bool synth_tried_ = false;
    std::future<std::unique_ptr<MidiSynth>> loading_;
    std::unique_ptr<Piece> piece_;
    Position position_ = Position::at_start;
    ChunkPtr wave_; // the wave player's sound
};

} // namespace sound
