/*
 * Turns a parsed score into the bytes of a MIDI file. A chunk gathers its events in memory,
 * storing each time as the distance from the event before, and is copied into the file once its
 * size is known. Events must therefore reach it in time order, which is why each track is sorted
 * first.
 */
#include "tools/generators/music/midi_writer.h"

#include <algorithm>
#include <bit>
#include <string>

namespace compose {

namespace {

using Bytes = std::vector<std::uint8_t>;

void put_be(Bytes& out, std::uint32_t value, int size) {
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Seven bits go in each byte, highest group first, and the top bit marks that more follow: 480
// becomes 0x83 0x60.
void put_varlen(Bytes& out, std::uint32_t value) {
    Bytes reversed{static_cast<std::uint8_t>(value & 0x7F)};
    while ((value >>= 7) != 0)
        reversed.push_back(static_cast<std::uint8_t>(0x80 | (value & 0x7F)));
    out.insert(out.end(), reversed.rbegin(), reversed.rend());
}

class TrackChunk {
  public:
    void event(long tick, const Bytes& bytes) {
        put_varlen(data_, static_cast<std::uint32_t>(tick - last_));
        last_ = tick;
        data_.insert(data_.end(), bytes.begin(), bytes.end());
    }

    void meta(long tick, std::uint8_t type, const Bytes& payload) {
        Bytes bytes{0xFF, type};
        put_varlen(bytes, static_cast<std::uint32_t>(payload.size()));
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        event(tick, bytes);
    }

    void text(std::uint8_t type, const std::string& text) {
        meta(0, type, Bytes(text.begin(), text.end()));
    }

    // The end tick must not lie before the last event's, or the distance would be negative.
    void append_to(Bytes& file, long end) {
        meta(end, 0x2F, {});
        file.insert(file.end(), {'M', 'T', 'r', 'k'});
        put_be(file, static_cast<std::uint32_t>(data_.size()), 4);
        file.insert(file.end(), data_.begin(), data_.end());
    }

  private:
    Bytes data_;
    long last_ = 0;
};

void conductor(const Score& score, Bytes& file) {
    TrackChunk chunk;
    chunk.text(0x03, score.title);
    // MIDI stores the beat unit as a power of two: 8 has bit width 4, giving 3.
    const auto denominator_power = std::bit_width(static_cast<unsigned>(score.beat_unit)) - 1;
    chunk.meta(0, 0x58,
               {static_cast<std::uint8_t>(score.beats_per_bar),
                static_cast<std::uint8_t>(denominator_power), 24, 8});
    for (const TempoChange& change : score.tempos) {
        Bytes payload;
        // Microseconds per quarter note: 120 bpm gives 500000, stored as 07 A1 20.
        put_be(payload, static_cast<std::uint32_t>(60'000'000 / change.bpm), 3);
        chunk.meta(change.tick, 0x51, payload);
    }
    chunk.append_to(file, score.length);
}

} // namespace

std::vector<std::uint8_t> write_midi(const Score& score) {
    Bytes file{'M', 'T', 'h', 'd'};
    put_be(file, 6, 4);
    put_be(file, 1, 2);
    put_be(file, static_cast<std::uint32_t>(score.tracks.size() + 1), 2);
    put_be(file, kTicksPerQuarter, 2);
    conductor(score, file);
    for (const Track& track : score.tracks) {
        std::vector<Event> events = track.events;
        // A note's end is stored right after its start, so the list is not in time order; events
        // equal in tick and order keep the parser's sequence.
        std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        TrackChunk chunk;
        chunk.text(0x03, track.name);
        for (const Event& event : events)
            chunk.event(event.tick, event.bytes);
        chunk.append_to(file, score.length);
    }
    return file;
}

} // namespace compose
