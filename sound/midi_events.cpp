/*
 * Flattens a MIDI file's tracks into one list of events whose data are views into the file's
 * bytes. Reader is a shrinking view that checks the size before each read and throws Malformed
 * when too little is left. Thus read_track needs no bounds checks of its own, and read_midi_events
 * turns a break anywhere in the parse into an empty result, dropping events already read.
 */
#include "sound/midi_events.h"

#include <algorithm>
#include <string_view>

namespace sound {

namespace {

constexpr std::uint8_t END_OF_TRACK = 0x2F;

struct Malformed {};

class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool at_end() const { return bytes_.empty(); }

    std::uint8_t peek() const {
        need(1);
        return bytes_[0];
    }

    std::uint8_t byte() {
        std::uint8_t value = peek();
        bytes_ = bytes_.subspan(1);
        return value;
    }

    std::span<const std::uint8_t> take(std::size_t count) {
        need(count);
        std::span<const std::uint8_t> taken = bytes_.first(count);
        bytes_ = bytes_.subspan(count);
        return taken;
    }

    // Reads a big-endian number: the bytes 01 E0 give 1 << 8 | 0xE0 = 480.
    std::uint32_t fixed(int count) {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 8 | byte();
        return value;
    }

    // Takes seven bits a byte until one has its high bit clear: 81 48 gives 1 << 7 | 0x48 = 200. A
    // fourth byte with the high bit set is malformed.
    std::uint32_t variable() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t part = byte();
            value = value << 7 | (part & 0x7F);
            if (!(part & 0x80)) return value;
        }
        throw Malformed{};
    }

    bool tag(std::string_view name) {
        std::span<const std::uint8_t> found = take(name.size());
        return std::equal(found.begin(), found.end(), name.begin());
    }

    // Moves past the whole chunk at once, so whatever its own reader leaves unread is skipped.
    Reader chunk() { return Reader(take(fixed(4))); }

  private:
    void need(std::size_t count) const {
        if (bytes_.size() < count) throw Malformed{};
    }

    std::span<const std::uint8_t> bytes_;
};

void read_track(Reader track, std::vector<MidiEvent>& events) {
    std::uint32_t tick = 0;
    std::uint8_t running_status = 0;
    while (!track.at_end()) {
        // Deltas add up to ticks from the start of the track.
        tick += track.variable();
        // Only peeked at, since under running status this is already the first data byte and must
        // stay for take below.
        std::uint8_t status = track.peek();
        if (status & 0x80)
            track.byte();
        else if (running_status != 0)
            status = running_status;
        else
            throw Malformed{};

        if (status == META_EVENT) {
            std::uint8_t type = track.byte();
            events.push_back({tick, status, type, track.take(track.variable())});
            // Bytes after this event are ignored; a track that ends without one is accepted too.
            if (type == END_OF_TRACK) return;
        } else if (status == 0xF0 || status == 0xF7) {
            events.push_back({tick, status, 0, track.take(track.variable())});
        } else if (status > 0xF0) {
            throw Malformed{};
        } else {
            running_status = status;
            std::uint8_t kind = status & 0xF0;
            // Program change (0xC0) and channel pressure (0xD0) carry one data byte, the other
            // channel events two.
            events.push_back({tick, status, 0, track.take(kind == 0xC0 || kind == 0xD0 ? 1 : 2)});
        }
    }
}

} // namespace

std::optional<MidiEvents> read_midi_events(std::span<const std::uint8_t> file) {
    try {
        Reader reader(file);
        if (!reader.tag("MThd")) return std::nullopt;
        Reader header = reader.chunk();
        header.fixed(2);
        std::uint32_t track_count = header.fixed(2);
        std::uint32_t division = header.fixed(2);
        // Division in SMPTE frames is something the player does not handle.
        if (division == 0 || division & 0x8000) return std::nullopt;

        MidiEvents read{division, {}};
        // Other chunks are skipped without being counted. Too few tracks make the reader run out,
        // which throws and so ends the loop.
        for (std::uint32_t tracks_read = 0; tracks_read < track_count;) {
            bool is_track = reader.tag("MTrk");
            Reader chunk = reader.chunk();
            if (!is_track) continue;
            read_track(chunk, read.events);
            ++tracks_read;
        }
        return read;
    } catch (const Malformed&) {
        return std::nullopt;
    }
}

} // namespace sound
