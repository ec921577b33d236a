/*
 * Adds up a score's playing time stretch by stretch, each at the tempo in force, which needs the
 * tempo changes sorted by tick.
 */
#include "tools/generators/music/score.h"

#include <algorithm>

namespace compose {

double Score::seconds() const {
    double total = 0.0;
    long tick = 0;
    int bpm = 120;
    for (const TempoChange& change : tempos) {
        // A change beyond the end adds no time past it.
        const long until = std::min(change.tick, length);
        total += static_cast<double>(until - tick) * 60.0 / (bpm * kTicksPerQuarter);
        tick = until;
        bpm = change.bpm;
    }
    return total + static_cast<double>(length - tick) * 60.0 / (bpm * kTicksPerQuarter);
}

} // namespace compose
