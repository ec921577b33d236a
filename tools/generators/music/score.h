#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace compose {

constexpr long kTicksPerQuarter = 480;

struct TempoChange {
    long tick = 0;
    int bpm = 120;
};

// One channel message at an absolute time. Order breaks ties: a note ends before
// a controller changes, and both before the next note starts.
struct Event {
    long tick = 0;
    int order = 0;
    std::vector<std::uint8_t> bytes;
};

struct Track {
    std::string name;
    std::vector<Event> events;
};

struct Score {
    std::string title;
    std::string file_name;
    int beats_per_bar = 4;
    int beat_unit = 4;
    std::vector<TempoChange> tempos;
    std::vector<Track> tracks;
    long length = 0; // in ticks; every track ends here, so a looping player restarts in time

    long bar_ticks() const { return beats_per_bar * kTicksPerQuarter * 4 / beat_unit; }
    double seconds() const;
};

} // namespace compose
