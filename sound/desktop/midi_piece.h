#pragma once

#include <cstdint>
#include <vector>

#include "seam/media_device.h"
#include "sound/desktop/midi_synth.h"
#include "sound/midi_timing.h"

namespace sound {

// A MIDI file on the alias, kept in memory so that starting over reads no file.
class MidiPiece : public MediaPiece {
  public:
    MidiPiece(MidiSynth& synth, std::vector<std::uint8_t> file, MidiTiming timing)
        : synth_(synth), file_(std::move(file)), timing_(timing) {}
    ~MidiPiece() override { synth_.reset(); }

    bool start(bool) override { return synth_.start(file_); }
    void pause() override { synth_.pause(); }
    void resume(bool) override { synth_.resume(); }
    void rewind() override { synth_.rewind(); }
    bool sounding() const override { return synth_.before(timing_.last_tick); }
    double length_seconds() const override { return timing_.seconds; }

  private:
    MidiSynth& synth_;
    std::vector<std::uint8_t> file_;
    MidiTiming timing_;
};

} // namespace sound
