/*
 * Builds small MIDI and wave files byte by byte and checks the sound code with them, from the
 * command parser up to a playing device. Parser, timing, preset and soundfont tests compare plain
 * return values. Device tests play through SDL's disk output, opened once per suite, and send text
 * commands to a control built anew for each test. A post-mix callback on the audio thread counts
 * frames and tracks the loudest sample; the tests read both to judge how long and whether a piece
 * sounded. Tests that change SDL_SOUNDFONTS put it back, as it belongs to the whole process.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sound/desktop/media_device.h"
#include "sound/desktop/sound_output.h"
#include "sound/desktop/soundfont.h"
#include "sound/media_command.h"
#include "sound/media_control.h"
#include "sound/media_error.h"
#include "sound/midi_presets.h"
#include "sound/midi_timing.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The soundfont the game tries first; empty when there is none.
std::string first_soundfont() {
    const std::vector<std::string> found = sound::soundfont_candidates();
    return found.empty() ? std::string() : found.front();
}

// Appends the low size bytes of value, highest first, as MIDI files store numbers: put_big(out, 6,
// 4) appends 00 00 00 06. The shift must be signed, since the loop ends when it drops below zero.
void put_big(Bytes& out, std::uint32_t value, int size) {
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

// Lowest byte first, as RIFF files want it: 22050 is 0x5622, so four bytes of it come out as 22 56
// 00 00.
void put_little(Bytes& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

// Leaves out the terminating null, because chunk names in both formats are exactly four bytes.
void put_text(Bytes& out, const char* text) {
    for (; *text; ++text)
        out.push_back(std::uint8_t(*text));
}

// The tracks go in as given, so each has to bring its own delta times and end-of-track event. Some
// tests patch the result by offset: the track count fills bytes 10 and 11, the first track's
// length bytes 18 to 21, and its events start at byte 22.
Bytes midi_file(int format, int division, const std::vector<Bytes>& tracks) {
    Bytes out;
    put_text(out, "MThd");
    // The header's length counts what follows it: three numbers of two bytes each.
    put_big(out, 6, 4);
    put_big(out, format, 2);
    put_big(out, std::uint32_t(tracks.size()), 2);
    put_big(out, division, 2);
    for (const Bytes& track : tracks) {
        put_text(out, "MTrk");
        put_big(out, std::uint32_t(track.size()), 4);
        out.insert(out.end(), track.begin(), track.end());
    }
    return out;
}

// Two notes, the second at twice the tempo: 48 ticks at 120 and 48 at 240 beats a minute.
const Bytes TUNE = midi_file(0, 96,
                             {{
                                 0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, // tempo 500000 us
                                 0x00, 0xC0, 0x00,                         // piano
                                 0x00, 0x90, 0x3C, 0x64,                   // C on
                                 0x30, 0x80, 0x3C, 0x40,                   // tick 48
                                 0x00, 0x90, 0x40, 0x64,                   // E on
                                 0x00, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90, // tempo 250000 us
                                 0x30, 0x80, 0x40, 0x40,                   // tick 96
                                 0x00, 0xFF, 0x2F, 0x00,
                             }});
// 48 of 96 ticks are half a beat: 0.5 * 0.5 s at the first tempo, plus 0.5 * 0.25 s at the second,
// give 0.25 + 0.125.
constexpr double TUNE_SECONDS = 0.375;

// A 440 Hz tone, mono at 22050 Hz, so that the mixer has to convert it.
constexpr double BLIP_SECONDS = 0.3;

// At this rate 0.3 s are 6615 samples, or 13230 bytes of data. The peak of 12000 stays well inside
// 16 bits and far above the level of 1000 that the playing tests ask for.
Bytes blip_wave() {
    constexpr int rate = 22050;
    const int count = int(rate * BLIP_SECONDS);
    Bytes out;
    put_text(out, "RIFF");
    // The RIFF size leaves out its own eight bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, and the samples follow.
    put_little(out, 36 + 2 * count, 4);
    put_text(out, "WAVEfmt ");
    put_little(out, 16, 4);
    put_little(out, 1, 2); // PCM
    put_little(out, 1, 2); // mono
    put_little(out, rate, 4);
    // Bytes per second, then bytes per frame, then bits per sample; all three must agree with
    // 16-bit mono.
    put_little(out, rate * 2, 4);
    put_little(out, 2, 2);
    put_little(out, 16, 2);
    put_text(out, "data");
    put_little(out, 2 * count, 4);
    for (int i = 0; i < count; ++i)
        put_little(
            out,
            std::uint16_t(std::int16_t(12000 * std::sin(2 * std::numbers::pi * 440 * i / rate))),
            2);
    return out;
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, and
// whoever opens the path next sees all the bytes.
void write_file(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// mkdtemp overwrites the X's in place, hence the writable string, and creates the folder under a
// name not yet taken. The space before them puts a space into every path the tests build on it.
fs::path make_temp_dir(const std::string& name) {
    std::string pattern = (fs::temp_directory_path() / (name + " XXXXXX")).string();
    return mkdtemp(pattern.data());
}

// ---- Command texts ----

struct CommandCase {
    const char* text;
    // Empty for a text that must be refused; verb and path are then not compared.
    std::optional<sound::MediaVerb> verb;
    const char* path;
};

// Refused texts are mostly near misses: another alias, a missing "notify", a capital letter, a
// trailing space, an open without a path. Accepted paths may hold spaces and even " alias ", so
// the path has to run up to the last " alias bgm" rather than the first.
TEST(MediaDeviceCommand, ReadsTheCommandTextsAndNothingElse) {
    using enum sound::MediaVerb;
    const CommandCase cases[] = {
        {"open /games/lanzette/sound/title.mid alias bgm", open, "/games/lanzette/sound/title.mid"},
        {"open /my games/sound/a b.wav alias bgm", open, "/my games/sound/a b.wav"},
        {"open /x alias y/sound/t.mid alias bgm", open, "/x alias y/sound/t.mid"},
        {"play bgm notify", play, ""},
        {"status bgm mode", status, ""},
        {"stop bgm", stop, ""},
        {"close bgm", close, ""},
        {"seek bgm to start", seek_to_start, ""},
        {"open /g/t.mid alias music", std::nullopt, ""},
        {"open /g/t.mid", std::nullopt, ""},
        {"open  alias bgm", std::nullopt, ""},
        {"play bgm", std::nullopt, ""},
        {"Play bgm notify", std::nullopt, ""},
        {"stop bgm ", std::nullopt, ""},
        {"pause bgm", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const CommandCase& c : cases) {
        std::optional<sound::MediaCommand> parsed = sound::parse_media_command(c.text);
        // Has to come before the dereferences below; when both sides are empty, the case is done.
        ASSERT_EQ(parsed.has_value(), c.verb.has_value()) << c.text;
        if (!parsed) continue;
        EXPECT_EQ(parsed->verb, *c.verb) << c.text;
        EXPECT_EQ(parsed->path, c.path) << c.text;
    }
}

// ---- MIDI file timing ----

struct TimingCase {
    const char* name;
    Bytes file;
    // Empty for a file that must be refused, in which case seconds is ignored.
    std::optional<int> last_tick;
    double seconds;
};

TEST(MediaDeviceMidiTiming, FindsTheLastEventAndWhenItFalls) {
    // With no tracks this is the bare 14-byte header, its track count zero. Byte 11 is the low
    // half of that count, and the chunks are then appended by hand.
    Bytes with_unknown_chunk = midi_file(0, 96, {});
    with_unknown_chunk[11] = 1; // one track, after a chunk that is not one
    put_text(with_unknown_chunk, "XFIL");
    put_big(with_unknown_chunk, 2, 4);
    put_text(with_unknown_chunk, "ab");
    put_text(with_unknown_chunk, "MTrk");
    // The 03 after F0 is the length of the sysex data, which has to be stepped over whole. The
    // next delta, 0A, puts the note at tick 10, the last tick expected below.
    const Bytes sysex_track = {0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7, 0x0A,
                               0x90, 0x3C, 0x64, 0x00, 0xFF, 0x2F, 0x00};
    put_big(with_unknown_chunk, std::uint32_t(sysex_track.size()), 4);
    with_unknown_chunk.insert(with_unknown_chunk.end(), sysex_track.begin(), sysex_track.end());

    Bytes truncated = midi_file(0, 96, {{0x00, 0x90, 0x3C, 0x64}});
    // Byte 21 is the low byte of the track's length, which was 4.
    truncated[21] = 20; // the track claims more than there is

    // Deltas above 127 take two bytes of seven bits: 83 60 is 3 * 128 + 96 = 480 ticks, one beat
    // at division 480 and so 0.5 s at the default tempo. In the two-track case 81 48 is 200 ticks,
    // two beats of 0F4240 = 1000000 us, which holds only if a tempo in one track also governs the
    // other. Division E728 has its top bit set, which marks SMPTE time instead of ticks per beat.
    const TimingCase cases[] = {
        {"tempo change halfway", TUNE, 96, TUNE_SECONDS},
        {"running status at the default tempo",
         midi_file(0, 480,
                   {{0x00, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00}}),
         480, 0.5},
        {"tempo in one track, last note in another",
         midi_file(
             1, 100,
             {{0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, 0x00, 0xFF, 0x2F, 0x00},
              {0x00, 0x90, 0x3C, 0x64, 0x81, 0x48, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00}}),
         200, 2.0},
        {"sysex and an unknown chunk skipped", with_unknown_chunk, 10, 10 * 0.5 / 96},
        {"end of track after a rest",
         midi_file(0, 96,
                   {{0x00, 0x90, 0x3C, 0x64, 0x00, 0x80, 0x3C, 0x00, 0x60, 0xFF, 0x2F, 0x00}}),
         96, 0.5},
        {"not a MIDI file", blip_wave(), std::nullopt, 0},
        {"SMPTE division", midi_file(0, 0xE728, {{0x00, 0xFF, 0x2F, 0x00}}), std::nullopt, 0},
        {"truncated track", truncated, std::nullopt, 0},
        {"data byte without a status", midi_file(0, 96, {{0x00, 0x3C, 0x64}}), std::nullopt, 0},
    };
    for (const TimingCase& c : cases) {
        std::optional<sound::MidiTiming> timing = sound::read_midi_timing(c.file);
        ASSERT_EQ(timing.has_value(), c.last_tick.has_value()) << c.name;
        if (!timing) continue;
        EXPECT_EQ(timing->last_tick, *c.last_tick) << c.name;
        EXPECT_NEAR(timing->seconds, c.seconds, 1e-9) << c.name;
    }
}

// ---- Presets of a piece ----

TEST(MediaDevicePresets, AreTheChannelDefaultsAndEveryProgramChange) {
    using Presets = std::set<sound::Preset>;
    // These two are expected even of a piece without any program change, since a channel can sound
    // before one arrives.
    const Presets defaults = {{0, 0}, {128, 0}};
    // The low half of a Cn byte is the channel, counted from zero, so C9 is the drum channel. In
    // the second piece 31 follows a delta with no status byte of its own and must be read as
    // another C0.
    const std::pair<const char*, Bytes> changes[] = {
        {"none", TUNE},
        {"strings on channel 1, running status for a second change",
         midi_file(0, 96, {{0x00, 0xC0, 0x30, 0x00, 0x31, 0x00, 0xFF, 0x2F, 0x00}})},
        {"a kit on the drum channel, across two tracks",
         midi_file(1, 96,
                   {{0x00, 0xC9, 0x19, 0x00, 0xFF, 0x2F, 0x00},
                    {0x00, 0xC3, 0x38, 0x00, 0x99, 0x24, 0x64, 0x00, 0xFF, 0x2F, 0x00}})},
    };
    // Drum programs carry 128 as their first number, the others 0: C9 19 becomes {128, 25} and C3
    // 38 becomes {0, 56}.
    const Presets expected[] = {
        defaults,
        {{0, 0}, {128, 0}, {0, 48}, {0, 49}},
        {{0, 0}, {128, 0}, {128, 25}, {0, 56}},
    };
    for (std::size_t i = 0; i < std::size(changes); ++i)
        EXPECT_EQ(sound::presets_of(changes[i].second), expected[i]) << changes[i].first;
    // A file that is not MIDI gives nothing at all, not even the defaults.
    EXPECT_TRUE(sound::presets_of(blip_wave()).empty());
}

// ---- Soundfont ----

TEST(MediaDeviceSoundfont, TakesTheFirstExistingFileOfTheList) {
    fs::path dir = make_temp_dir("lanzette soundfonts");
    const std::string a = (dir / "a.sf2").string(), b = (dir / "b.sf2").string();
    const std::string missing = (dir / "missing.sf2").string();
    write_file(a, {0});
    write_file(b, {0});
    const char* before = std::getenv("SDL_SOUNDFONTS");
    // Copied because setenv may invalidate what getenv returned. From here on the old pointer
    // serves just to tell an unset variable from an empty one.
    const std::string saved = before ? before : "";

    // Both ';' and ':' separate entries. Missing files, empty entries and folders are passed over:
    // {";" + b} and a list starting with the folder both lead to b.
    const std::pair<std::string, std::string> cases[] = {
        {missing + ";" + a, a},      {a + ":" + b, a}, {missing + ":" + b, b}, {";" + b, b},
        {dir.string() + ";" + b, b},
    };
    for (const auto& [list, expected] : cases) {
        setenv("SDL_SOUNDFONTS", list.c_str(), 1);
        EXPECT_EQ(first_soundfont(), expected) << list;
    }

    // An unset variable is unset again rather than left empty, so that later tests find the
    // environment as it was.
    if (before)
        setenv("SDL_SOUNDFONTS", saved.c_str(), 1);
    else
        unsetenv("SDL_SOUNDFONTS");
    fs::remove_all(dir);
}

TEST(MediaDeviceSoundfont, CandidatesKeepTheOrderAndNameEachFileOnce) {
    fs::path dir = make_temp_dir("lanzette soundfont order");
    const std::string a = (dir / "a.sf2").string(), b = (dir / "b.sf2").string();
    const std::string link = (dir / "default.sf2").string();
    write_file(a, {0});
    write_file(b, {0});
    // From here default.sf2 and a.sf2 are two names for one file.
    fs::create_symlink(a, link);
    const char* before = std::getenv("SDL_SOUNDFONTS");
    const std::string saved = before ? before : "";

    // The list reads b, link, missing, a. The missing file drops out, and a does too, being the
    // file already named by link; the earlier name stays as it was written and is not resolved to
    // a.
    setenv("SDL_SOUNDFONTS",
           (b + ":" + link + ";" + (dir / "missing.sf2").string() + ":" + a).c_str(), 1);
    std::vector<std::string> found = sound::soundfont_candidates();
    // A lower bound, as candidates beyond this list are allowed; it also guards the two indexes
    // below.
    ASSERT_GE(found.size(), 2u);
    EXPECT_EQ(found[0], b);
    EXPECT_EQ(found[1], link);
    EXPECT_EQ(std::count(found.begin(), found.end(), a), 0) << "the same file as " << link;

    if (before)
        setenv("SDL_SOUNDFONTS", saved.c_str(), 1);
    else
        unsetenv("SDL_SOUNDFONTS");
    fs::remove_all(dir);
}

// ---- The device on a real sound output ----

// Listens to everything the mixer sends to the output.
struct Output {
    // Written on the audio thread and never reset, so tests note a starting value and work with
    // differences.
    std::atomic<long> frames{0};
    // Tests set this to 0 before the stretch they want to judge.
    std::atomic<int> peak{0};

    // The mixer calls this with a length in bytes, and the samples are read as signed 16-bit. They
    // are widened to int before abs, since -32768 has no positive counterpart in 16 bits.
    static void SDLCALL listen(void* self, Uint8* stream, int length) {
        auto* output = static_cast<Output*>(self);
        const auto* samples = reinterpret_cast<const Sint16*>(stream);
        int loudest = 0;
        for (int i = 0; i < length / 2; ++i)
            loudest = std::max(loudest, std::abs(int(samples[i])));
        int seen = output->peak.load();
        // Raises the peak without losing a reset made by the test meanwhile: a failed exchange
        // reloads seen, and the comparison is made again with the new value.
        while (loudest > seen && !output->peak.compare_exchange_weak(seen, loudest)) {
        }
        // Counted after the peak is updated, so a test that sees these frames also sees how loud
        // they were.
        output->frames += length / sound::OUTPUT_FRAME_BYTES;
    }
};

// The output and the folder are shared by a whole suite, while device and control are new for each
// test, so a piece left open by one test does not hold the alias in the next.
class MediaDeviceAudio : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // " alias " in the folder's name: every open here needs the last one to count.
        dir = make_temp_dir("lanzette alias media");
        // Both variables have to be set before the audio opens, when SDL chooses its driver. The
        // disk driver writes to a file, so no sound card is needed.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (dir / "out.raw").c_str(), 1);
        write_file(dir / "tune.mid", TUNE);
        write_file(dir / "blip.wav", blip_wave());
        write_file(dir / "garbage.mid", {'n', 'o', 't', ' ', 'm', 'i', 'd', 'i'});
        write_file(dir / "notes.txt", {'h', 'i'});
        audio = sound::open_audio();
        if (audio) Mix_SetPostMix(&Output::listen, &output);
    }

    static void TearDownTestSuite() {
        // The callback goes first, then the output, and the folder last, because it holds the file
        // the output writes to.
        Mix_SetPostMix(nullptr, nullptr);
        sound::close_audio();
        fs::remove_all(dir);
    }

    // A fatal failure here keeps the test body from running without an output.
    void SetUp() override { ASSERT_TRUE(audio) << "the disk audio output did not open"; }

    int send(const std::string& command) { return control.send_string(command, nullptr, 0, false); }

    static std::string open_command(const std::string& name) {
        return "open " + (dir / name).string() + " alias bgm";
    }

    // Both expected modes, "playing" and "stopped", have seven letters, so the rest of the
    // 80-character reply is cut off. A failure comes back as "error " and the code, which lets one
    // comparison cover mode and error alike.
    std::string status() {
        std::string reply(80, ' ');
        int code = control.send_string("status bgm mode", &reply, 80, false);
        return code == 0 ? reply.substr(0, 7) : "error " + std::to_string(code);
    }

    // Plays the open piece and counts the output frames until it reports having stopped.
    long frames_until_stopped() {
        // Read before the play command, so that frames mixed while it is being carried out count
        // too.
        const long begin = output.frames;
        EXPECT_EQ(send("play bgm notify"), 0);
        EXPECT_EQ(status(), "playing");
        // The bound of five seconds' worth of frames ends the wait for a piece that never reports
        // stopping; the caller's upper limit then fails.
        while (status() == "playing" && output.frames - begin < 5 * sound::OUTPUT_RATE)
            SDL_Delay(1);
        return output.frames - begin;
    }

    static inline fs::path dir;
    static inline bool audio = false;
    static inline Output output;
    // Declared before control, which is built from it, and therefore also destroyed after it.
    sound::SynthDevice device;
    sound::MediaControl control{device};
};

struct PieceCase {
    const char* file;
    double seconds;
};

// GoogleTest finds this by its name and signature; otherwise it would print the parameter as raw
// bytes, among them a pointer that can change from run to run.
void PrintTo(const PieceCase& piece, std::ostream* out) {
    *out << piece.file;
}

class MediaDevicePiece : public MediaDeviceAudio, public testing::WithParamInterface<PieceCase> {
  protected:
    void SetUp() override {
        MediaDeviceAudio::SetUp();
        // MIDI pieces need a soundfont to sound; the wave case runs without one.
        if (std::string(GetParam().file).ends_with(".mid") && first_soundfont().empty())
            GTEST_SKIP() << "no soundfont installed";
    }
};

TEST_P(MediaDevicePiece, SoundsUntilItsLastNoteAndStartsOverAfterSeek) {
    const double seconds = GetParam().seconds;
    ASSERT_EQ(send(open_command(GetParam().file)), 0);
    EXPECT_NEAR(control.piece_length_seconds(), seconds, 0.01);
    EXPECT_EQ(status(), "stopped");

    // The second round shows that the seek really rewinds: it must last as long and sound as loud
    // as the first.
    for (int round = 1; round <= 2; ++round) {
        output.peak = 0;
        const double heard = double(frames_until_stopped()) / sound::OUTPUT_RATE;
        // The mixer hands over whole buffers, so a count of frames can be off by one buffer at
        // either end.
        const double buffer = double(sound::OUTPUT_BUFFER_FRAMES) / sound::OUTPUT_RATE;
        // Never before the last note; after it, within one poll of the sound channel.
        EXPECT_GE(heard, seconds - buffer) << "round " << round;
        EXPECT_LE(heard, seconds + 0.055 + 2 * buffer) << "round " << round;
        EXPECT_GT(output.peak.load(), 1000) << "round " << round;
        EXPECT_EQ(status(), "stopped") << "round " << round;
        EXPECT_EQ(send("seek bgm to start"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, MediaDevicePiece,
                         testing::Values(PieceCase{"tune.mid", TUNE_SECONDS},
                                         PieceCase{"blip.wav", BLIP_SECONDS}),
                         [](const testing::TestParamInfo<PieceCase>& info) {
                             // A test name may hold letters, digits and underscores but no dot,
                             // which rules out the file name itself.
                             return std::string(info.param.file).ends_with(".mid") ? "Midi"
                                                                                   : "Wave";
                         });

// The list is set after the fixture has built its device, so this also needs the soundfonts to be
// looked up when a piece is opened, not when the device is made.
TEST_F(MediaDeviceAudio, ADamagedSoundfontGivesWayToTheNextOneThatLoads) {
    const std::string good = first_soundfont();
    if (good.empty()) GTEST_SKIP() << "no soundfont installed";
    // The first 4096 bytes keep a real header whose sizes promise more than the copy holds.
    Bytes head(4096);
    std::ifstream(good, std::ios::binary).read(reinterpret_cast<char*>(head.data()), 4096);
    const std::string truncated = (dir / "truncated.sf2").string();
    const std::string garbage = (dir / "garbage.sf2").string();
    write_file(truncated, head);
    // A RIFF file of the right type with nothing in it: its size of 4 covers just "sfbk".
    write_file(garbage, {'R', 'I', 'F', 'F', 4, 0, 0, 0, 's', 'f', 'b', 'k'});
    const char* before = std::getenv("SDL_SOUNDFONTS");
    const std::string saved = before ? before : "";
    setenv("SDL_SOUNDFONTS", (garbage + ";" + truncated + ";" + good).c_str(), 1);

    // The capture ends and the variable is restored before the first ASSERT, which would leave the
    // function early and skip both.
    testing::internal::CaptureStderr();
    const int opened = send(open_command("tune.mid"));
    const std::string said = testing::internal::GetCapturedStderr();
    if (before)
        setenv("SDL_SOUNDFONTS", saved.c_str(), 1);
    else
        unsetenv("SDL_SOUNDFONTS");

    ASSERT_EQ(opened, 0);
    output.peak = 0;
    frames_until_stopped();
    EXPECT_GT(output.peak.load(), 1000);
    // Each damaged one is named, then the one in use, last.
    const std::size_t used = said.rfind(good);
    ASSERT_NE(used, std::string::npos) << said;
    EXPECT_LT(said.find(garbage), said.find(truncated)) << said;
    EXPECT_LT(said.find(truncated), used) << said;
}

// A stopped piece is still open, so a second open is refused until close frees the alias. With
// nothing open the length is -1, and the last open shows that the alias can be taken again.
TEST_F(MediaDeviceAudio, StopHoldsTheAliasUntilClose) {
    ASSERT_EQ(send(open_command("blip.wav")), 0);
    ASSERT_EQ(send("play bgm notify"), 0);
    EXPECT_EQ(send("stop bgm"), 0);
    EXPECT_EQ(status(), "stopped");
    EXPECT_EQ(send(open_command("blip.wav")), sound::MEDIA_ALIAS_IN_USE);
    EXPECT_EQ(send("close bgm"), 0);
    EXPECT_EQ(status(), "error " + std::to_string(sound::MEDIA_NOT_OPEN));
    EXPECT_EQ(control.piece_length_seconds(), -1);
    EXPECT_EQ(send(open_command("blip.wav")), 0);
}

// All cases run on one control with no successful open among them. An open that failed but kept
// the alias would show in the status after it, and in the codes of the cases that follow.
TEST_F(MediaDeviceAudio, FailedCommandsLeaveNothingOpen) {
    const std::pair<std::string, int> cases[] = {
        {open_command("missing.mid"), sound::MEDIA_UNREADABLE_FILE},
        {open_command("missing.wav"), sound::MEDIA_UNREADABLE_FILE},
        {open_command("garbage.mid"), sound::MEDIA_UNREADABLE_FILE},
        {open_command("notes.txt"), sound::MEDIA_UNREADABLE_FILE},
        {"open " + (dir / "tune.mid").string() + " alias music", sound::MEDIA_UNKNOWN_COMMAND},
        {"play bgm notify", sound::MEDIA_NOT_OPEN},
        {"status bgm mode", sound::MEDIA_NOT_OPEN},
        {"stop bgm", sound::MEDIA_NOT_OPEN},
        {"close bgm", sound::MEDIA_NOT_OPEN},
        {"seek bgm to start", sound::MEDIA_NOT_OPEN},
        {"play bgm", sound::MEDIA_UNKNOWN_COMMAND},
    };
    for (const auto& [command, code] : cases) {
        EXPECT_EQ(send(command), code) << command;
        EXPECT_EQ(status(), "error " + std::to_string(sound::MEDIA_NOT_OPEN)) << command;
    }
}

TEST_F(MediaDeviceAudio, PlaySoundWaitsOnlyWhenNotAsynchronous) {
    const std::string path = (dir / "blip.wav").string();
    // Counted at the output's rate, not the file's 22050 Hz, because the frames are counted after
    // conversion.
    const long wave_frames = long(BLIP_SECONDS * sound::OUTPUT_RATE);

    long begin = output.frames;
    control.play_sound(path, sound::SND_NODEFAULT);
    // Without SND_ASYNC the call returns when the wave has been played, give or take the buffer
    // under way.
    EXPECT_GE(output.frames - begin, wave_frames - sound::OUTPUT_BUFFER_FRAMES);

    output.peak = 0;
    begin = output.frames;
    control.play_sound(path, sound::SND_ASYNC | sound::SND_NODEFAULT);
    EXPECT_LT(output.frames - begin, wave_frames);
    // The asynchronous sound is still playing here; its peak can be judged once its frames have
    // gone by.
    while (output.frames - begin < wave_frames)
        SDL_Delay(1);
    EXPECT_GT(output.peak.load(), 1000);
}

} // namespace
