// The committed music and wave effects must be exactly what the generators make
// from tools/generators/, and must have the shape the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// One row serves music and waves alike: the name is looked up both in the generators' output
// folder and in assets/sound, and both bounds on the length are inclusive.
struct Piece {
    const char* name;
    double min_seconds;
    double max_seconds;
};

// The size must match the rows: a spare element would be value-initialised, with a null name.
constexpr std::array<Piece, 10> kPieces = {{
    {"junbi.mid", 40, 90},
    {"osouji.mid", 40, 90},
    {"sagittarius.mid", 40, 90},
    {"Ss1___03.mid", 40, 90},
    {"Sn3___13.mid", 40, 90},
    {"Sb_bg_04.mid", 40, 90},
    {"wish-a.mid", 40, 90},
    {"fanfare1.mid", 3, 6},
    {"zannen.mid", 4, 8},
    {"クリスマスなんて嫌いだ.mid", 60, 120},
}};

constexpr std::array<Piece, 2> kWaves = {{{"WAVE24.wav", 0.8, 1.0}, {"WAVE21.wav", 0.5, 0.6}}};

// A file that cannot be opened comes back as an empty vector, not as an error, so callers check
// for emptiness or size.
Bytes read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Most significant byte first, as MIDI stores numbers: 01 E0 gives 480. Reading past the end
// throws from at().
std::uint32_t be(const Bytes& data, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | data.at(at + i);
    return value;
}

// Least significant byte first, as RIFF stores numbers, so the loop starts at the last byte: 44 AC
// 00 00 gives 44100.
std::uint32_t le(const Bytes& data, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | data.at(at + i);
    return value;
}

struct MidiTrack {
    long end = -1; // tick of the end-of-track event; -1 if it is missing or not last
    long last_note_off = 0;
    int notes = 0;
    bool program_before_notes = true;
};

struct Midi {
    int format = 0;
    int division = 0;
    std::vector<std::pair<long, long>> tempos; // tick, microseconds a quarter
    std::vector<MidiTrack> tracks;

    // Adds up the stretches between tempo changes, each at the tempo in force before the change;
    // changes after the tick are clamped to it and add nothing. With division 480, tempo 600000 at
    // tick 0 and 500000 at 960, tick 1920 is 1.2 + 1.0 = 2.2 seconds. The changes must be in
    // rising tick order and division must not be zero.
    double seconds(long tick) const {
        double total = 0.0;
        long at = 0;
        // MIDI's default of 120 quarters a minute, in force until the first tempo event.
        long tempo = 500000;
        for (const auto& [change, value] : tempos) {
            total += static_cast<double>(std::min(change, tick) - at) * tempo / division / 1e6;
            at = std::min(change, tick);
            tempo = value;
        }
        return total + static_cast<double>(tick - at) * tempo / division / 1e6;
    }
};

// Seven bits a byte, the high bit set on all but the last: 83 60 gives 3 * 128 + 96 = 480. Leaves
// the position just past the number.
long varlen(const Bytes& data, std::size_t& at) {
    long value = 0;
    std::uint8_t byte = 0;
    do {
        byte = data.at(at++);
        value = value << 7 | (byte & 0x7F);
    } while (byte & 0x80);
    return value;
}

// Walks the events from at up to end, turning delta times into absolute ticks. Tempo changes go to
// the shared midi, since they govern every track; the rest stays in the track returned.
MidiTrack read_track(const Bytes& data, std::size_t at, std::size_t end, Midi& midi) {
    MidiTrack track;
    long tick = 0;
    std::uint8_t status = 0;
    std::array<bool, 16> has_program{};
    while (at < end) {
        tick += varlen(data, at);
        // Running status: a byte below 0x80 is already data, so the previous status holds and the
        // position stays put.
        if (data.at(at) & 0x80) status = data.at(at++);
        if (status == 0xFF) {
            const std::uint8_t type = data.at(at++);
            const long length = varlen(data, at);
            // The tempo is read before the position moves; the skip below uses the stated length,
            // so meta events of other types are passed over too.
            if (type == 0x51) midi.tempos.push_back({tick, static_cast<long>(be(data, at, 3))});
            at += length;
            if (type == 0x2F) track.end = at == end ? tick : -1;
            continue;
        }
        const int kind = status & 0xF0;
        const int channel = status & 0x0F;
        // A note-on with velocity zero is a note-off by the MIDI standard, so it is not counted as
        // a note.
        const bool on = kind == 0x90 && data.at(at + 1) > 0;
        if (kind == 0xC0) has_program[channel] = true;
        if (on) {
            ++track.notes;
            // Channel 9, counted from zero, is General MIDI percussion and needs no program. One
            // note without a program leaves the flag false for good.
            track.program_before_notes &= channel == 9 || has_program[channel];
        }
        if (kind == 0x80 || (kind == 0x90 && !on)) track.last_note_off = tick;
        // Program change and channel pressure carry one data byte, the other channel messages two.
        at += kind == 0xC0 || kind == 0xD0 ? 1 : 2;
    }
    return track;
}

Midi read_midi(const Bytes& data) {
    Midi midi;
    // A bad header returns the defaults, whose format 0 fails the caller's first assertion.
    if (data.size() < 14 || std::string(data.begin(), data.begin() + 4) != "MThd") return midi;
    midi.format = static_cast<int>(be(data, 8, 2));
    midi.division = static_cast<int>(be(data, 12, 2));
    // The header's own length says where the first track starts: 8 + 6 = 14 for the usual header.
    std::size_t at = 8 + be(data, 4, 4);
    while (at + 8 <= data.size() &&
           std::string(data.begin() + at, data.begin() + at + 4) == "MTrk") {
        const std::size_t end = at + 8 + be(data, at + 4, 4);
        midi.tracks.push_back(read_track(data, at + 8, end, midi));
        at = end;
    }
    return midi;
}

class SoundAssets : public ::testing::Test {
  protected:
    // Runs both generators once for the whole suite. The statuses are only stored here; the
    // rebuild test asserts them.
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "lanzette-sound-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern then holds the real folder name; an empty
        // path marks failure.
        output_ = mkdtemp(pattern.data()) ? pattern : "";
        const std::string build = LANZETTE_BUILD_DIR;
        const std::string source = LANZETTE_SOURCE_DIR;
        compose_status_ = std::system(("\"" + build + "/lanzette-compose\" \"" + source +
                                       "/tools/generators/music/scores\" \"" + output_.string() +
                                       "\" > /dev/null")
                                          .c_str());
        synth_status_ = std::system(
            ("\"" + build + "/lanzette-synth-wave\" \"" + output_.string() + "\"").c_str());
    }

    static void TearDownTestSuite() {
        if (!output_.empty()) fs::remove_all(output_);
    }

    static fs::path committed(const char* name) {
        return fs::path(LANZETTE_SOURCE_DIR) / "assets" / "sound" / name;
    }

    // Static because GoogleTest builds a new fixture object for each test.
    static inline fs::path output_;
    static inline int compose_status_ = -1;
    static inline int synth_status_ = -1;
};

TEST_F(SoundAssets, GeneratorsRebuildEveryCommittedFileExactly) {
    ASSERT_FALSE(output_.empty());
    ASSERT_EQ(compose_status_, 0);
    ASSERT_EQ(synth_status_, 0);
    std::vector<Piece> all(kPieces.begin(), kPieces.end());
    all.insert(all.end(), kWaves.begin(), kWaves.end());
    for (const Piece& piece : all) {
        const Bytes made = read_file(output_ / piece.name);
        // Needed beside the comparison: two missing files would both read as empty and compare
        // equal.
        EXPECT_FALSE(made.empty()) << piece.name;
        EXPECT_TRUE(made == read_file(committed(piece.name)))
            << piece.name << " differs from assets/sound; run the regenerate_sound target";
    }
}

TEST_F(SoundAssets, PiecesAreWholeLoopableMidiFiles) {
    for (const Piece& piece : kPieces) {
        SCOPED_TRACE(piece.name);
        const Midi midi = read_midi(read_file(committed(piece.name)));
        ASSERT_EQ(midi.format, 1);
        ASSERT_GT(midi.division, 0);
        ASSERT_GE(midi.tracks.size(), 4u); // conductor, melody, harmony, bass
        ASSERT_FALSE(midi.tempos.empty());
        EXPECT_EQ(midi.tempos.front().first, 0);
        // If every track lacked a proper end, all would agree on -1, but seconds(-1) is negative
        // and fails the minimum length.
        const long end = midi.tracks.front().end;
        long last_sound = 0;
        for (const MidiTrack& track : midi.tracks) {
            EXPECT_EQ(track.end, end) << "every track ends together, at the loop point";
            EXPECT_TRUE(track.program_before_notes);
            last_sound = std::max(last_sound, track.last_note_off);
        }
        // Track 0 is the conductor and may have no notes.
        for (std::size_t i = 1; i < midi.tracks.size(); ++i)
            EXPECT_GT(midi.tracks[i].notes, 0);
        EXPECT_GE(midi.seconds(end), piece.min_seconds);
        EXPECT_LE(midi.seconds(end), piece.max_seconds);
        // Division is the ticks in a quarter, so at most one quarter of silence may precede the
        // loop.
        EXPECT_LE(end - last_sound, midi.division) << "silent tail before the loop point";
    }
}

TEST_F(SoundAssets, WavesArePcmWithHeadroomAndQuietEdges) {
    for (const Piece& wave : kWaves) {
        SCOPED_TRACE(wave.name);
        const Bytes data = read_file(committed(wave.name));
        ASSERT_GE(data.size(), 44u);
        ASSERT_EQ(std::string(data.begin(), data.begin() + 4), "RIFF");
        ASSERT_EQ(std::string(data.begin() + 8, data.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(le(data, 20, 2), 1u); // PCM
        const std::uint32_t channels = le(data, 22, 2);
        EXPECT_EQ(le(data, 24, 4), 44100u);
        EXPECT_EQ(le(data, 34, 2), 16u);
        ASSERT_EQ(std::string(data.begin() + 36, data.begin() + 40), "data");
        const std::uint32_t size = le(data, 40, 4);
        // The fixed offsets hold only for a 44-byte header with the samples running to the end of
        // the file.
        ASSERT_EQ(data.size(), 44u + size);
        // Two bytes a sample: 79380 bytes in mono last 0.9 seconds.
        const double seconds = size / (2.0 * channels * 44100.0);
        EXPECT_GE(seconds, wave.min_seconds);
        EXPECT_LE(seconds, wave.max_seconds);

        std::vector<int> samples;
        // The cast restores the sign, so FF FF becomes -1; the samples of all channels go into one
        // list.
        for (std::size_t at = 44; at + 1 < data.size(); at += 2)
            samples.push_back(static_cast<std::int16_t>(le(data, at, 2)));
        int peak = 0;
        for (int sample : samples)
            peak = std::max(peak, std::abs(sample));
        // 32768 * 10^(-1/20) is about 29204.5.
        EXPECT_LT(peak, 29205) << "peak must stay below -1 dBFS";
        EXPECT_GT(peak, 8000) << "nearly silent";
        EXPECT_LT(std::abs(samples.front()), 100) << "click at the start";
        EXPECT_LT(std::abs(samples.back()), 100) << "click at the end";
    }
}

TEST_F(SoundAssets, ComposerRejectsABarLineInsideABar) {
    const fs::path scores = output_ / "bad";
    fs::create_directories(scores);
    // The temporary stream closes at the end of this statement, so the score is fully written
    // before the composer reads it.
    std::ofstream(scores / "bad.score")
        << "file bad.mid\ntime 4/4\ntempo 100\ntrack T\nchannel 1\n| c4:4 d4 e4 | f4 |\n";
    const std::string command = "\"" + std::string(LANZETTE_BUILD_DIR) + "/lanzette-compose\" \"" +
                                scores.string() + "\" \"" + scores.string() + "\" 2> /dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
    // A refused score must leave no output behind, not merely give a failing status.
    EXPECT_FALSE(fs::exists(scores / "bad.mid"));
}

} // namespace
