#include "sound/midi_presets.h"

#include <optional>

#include "sound/midi_events.h"

namespace sound {

namespace {

constexpr std::uint8_t PROGRAM_CHANGE = 0xC0;

} // namespace

std::set<Preset> presets_of(std::span<const std::uint8_t> file) {
    std::optional<MidiEvents> read = read_midi_events(file);
    if (!read) return {};
    // A reset selects these on every channel, whether the file plays them or not.
    std::set<Preset> presets = {{0, 0}, {DRUM_BANK, 0}};
    for (const MidiEvent& event : read->events) {
        if ((event.status & 0xF0) != PROGRAM_CHANGE) continue;
        int bank = (event.status & 0x0F) == DRUM_CHANNEL ? DRUM_BANK : 0;
        presets.insert({bank, event.data[0]});
    }
    return presets;
}

} // namespace sound
