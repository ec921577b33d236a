#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace sound {

constexpr std::uint8_t META_EVENT = 0xFF;

struct MidiEvent {
    std::uint32_t tick;
    std::uint8_t status;    // with running status resolved; META_EVENT for a meta event
    std::uint8_t meta_type; // meta events only
    std::span<const std::uint8_t> data;
};

struct MidiEvents {
    std::uint32_t division; // ticks a quarter note
    // Every track's events in file order, each track up to and with its end-of-track event.
    std::vector<MidiEvent> events;
};

// Reads a Standard MIDI File; nothing when the bytes are not a file the synthesizer's
// player can play. The events point into file.
std::optional<MidiEvents> read_midi_events(std::span<const std::uint8_t> file);

} // namespace sound
