#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace sound {

struct MidiTiming {
    int last_tick;  // of the file's last event, over all tracks
    double seconds; // when that tick falls, following the file's tempo changes
};

// Reads the timing of a Standard MIDI File; nothing when the bytes are not a file the
// synthesizer's player can play.
std::optional<MidiTiming> read_midi_timing(std::span<const std::uint8_t> file);

} // namespace sound
