#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <utility>

namespace sound {

// A soundfont preset: its bank and its program.
using Preset = std::pair<int, int>;

constexpr int DRUM_CHANNEL = 9;
constexpr int DRUM_BANK = 128;

// The presets that the synthesizer selects while it plays a MIDI file from a reset: each
// channel's default (the piano; the standard kit on the drum channel) and every program
// change. Nothing when the file cannot be read.
std::set<Preset> presets_of(std::span<const std::uint8_t> file);

} // namespace sound
