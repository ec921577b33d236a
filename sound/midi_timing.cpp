/*
 * Works out when a MIDI file's last event falls. One pass over the events of all tracks finds the
 * last tick and collects the tempo changes. Then seconds_at adds up the stretches between those
 * changes, each at the tempo in force.
 */
#include "sound/midi_timing.h"

#include <algorithm>
#include <vector>

#include "sound/midi_events.h"

namespace sound {

namespace {

// 120 beats a minute, until the file sets a tempo.
constexpr std::uint32_t DEFAULT_TEMPO_US = 500000;
constexpr std::uint8_t SET_TEMPO = 0x51;

struct Tempo {
    std::uint32_t tick;
    std::uint32_t us_per_quarter;
};

double seconds_at(std::uint32_t last_tick, std::uint32_t division, std::vector<Tempo> tempos) {
    // Changes arrive track by track, so they need sorting; a stable sort lets the last in file
    // order win at the same tick.
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const Tempo& a, const Tempo& b) { return a.tick < b.tick; });
    double tick_us = 0;
    std::uint32_t tick = 0;
    std::uint32_t tempo = DEFAULT_TEMPO_US;
    for (const Tempo& change : tempos) {
        if (change.tick >= last_tick) break;
        tick_us += double(change.tick - tick) * tempo;
        tick = change.tick;
        tempo = change.us_per_quarter;
    }
    tick_us += double(last_tick - tick) * tempo;
    // With division 480, last tick 960 and a change to 250000 at tick 480, the sum is 480 * 500000
    // + 480 * 250000 = 360000000, which gives 0.75 seconds.
    return tick_us / division / 1e6;
}

} // namespace

std::optional<MidiTiming> read_midi_timing(std::span<const std::uint8_t> file) {
    std::optional<MidiEvents> read = read_midi_events(file);
    if (!read) return std::nullopt;
    std::uint32_t last_tick = 0;
    std::vector<Tempo> tempos;
    for (const MidiEvent& event : read->events) {
        last_tick = std::max(last_tick, event.tick);
        if (event.status == META_EVENT && event.meta_type == SET_TEMPO && event.data.size() == 3)
            tempos.push_back({event.tick, std::uint32_t(event.data[0] << 16 | event.data[1] << 8 |
                                                        event.data[2])});
    }
    return MidiTiming{int(last_tick), seconds_at(last_tick, read->division, std::move(tempos))};
}

} // namespace sound
