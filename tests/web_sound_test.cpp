/*
 * Checks the steps that turn music and effects into the browser's sound files, mostly on small
 * inputs built in memory. The helpers at the top assemble RIFF files byte by byte, so that a case
 * can be odd-sized, out of order or cut short. Tables of cases then compare the ring-out's length
 * and fade, the format read from a wave file, and the manifest's exact JSON text. The last test
 * renders a short MIDI tune with an installed soundfont and is skipped where there is none.
 * Lengths count frames, while sample vectors are interleaved stereo, hence the factors of 2.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "sound/desktop/soundfont.h"
#include "tools/web_build/music_render.h"
#include "tools/web_build/pcm_wave.h"
#include "tools/web_build/piece_manifest.h"
#include "tools/web_build/release_tail.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Least significant byte first, as RIFF and its chunks store numbers; size can be at most 4, the
// width of value.
void put_little(Bytes& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

void put_text(Bytes& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}

void put_chunk(Bytes& out, const std::string& tag, const Bytes& body) {
    put_text(out, tag);
    put_little(out, std::uint32_t(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    // RIFF chunks start at even offsets. The padding byte is not part of the size written above: a
    // body of 3 bytes says 3 but takes 4.
    if (body.size() % 2) out.push_back(0);
}

Bytes format_chunk(int channels, int rate, int bits) {
    Bytes fmt;
    // 1 is the tag for plain PCM. For 44100 Hz, mono, 16 bits, the fields below come to 88200
    // bytes a second and 2 bytes a frame.
    put_little(fmt, 1, 2);
    put_little(fmt, std::uint32_t(channels), 2);
    put_little(fmt, std::uint32_t(rate), 4);
    put_little(fmt, std::uint32_t(rate * channels * bits / 8), 4);
    put_little(fmt, std::uint32_t(channels * bits / 8), 2);
    put_little(fmt, std::uint32_t(bits), 2);
    return fmt;
}

Bytes riff(const std::vector<std::pair<std::string, Bytes>>& chunks) {
    Bytes body;
    // The form type is part of the RIFF chunk's body, so the outer size counts it along with the
    // chunks.
    put_text(body, "WAVE");
    for (const auto& [tag, chunk] : chunks)
        put_chunk(body, tag, chunk);
    Bytes out;
    put_chunk(out, "RIFF", body);
    return out;
}

// ---- The ring-out after a piece's end ----

struct TailCase {
    // fade and frames count stereo frames, two floats each. after is the whole buffer as
    // release_tail leaves it, which keeps its length even when frames is smaller.
    const char* name;
    std::vector<float> tail; // stereo
    long fade;
    long frames;
    std::vector<float> after;
};

TEST(WebSoundTail, EndsAfterItsLastAudibleFrameAndFadesWhenCutShort) {
    constexpr float quiet = 1e-6f; // under the silence level of 1e-5
    // A frame is audible if either channel is. The fade applies only where the sound reaches the
    // last frame: over 4 frames the gains are 0.75, 0.5, 0.25 and 0. A fade of 10 on a tail of 2
    // shrinks to 2 frames, with gains 0.5 and 0.
    const TailCase cases[] = {
        {"silent", {0, 0, quiet, -quiet}, 2, 0, {0, 0, quiet, -quiet}},
        {"dies away on the right channel",
         {0.5f, -0.5f, 0, 0.25f, quiet, 0, 0, quiet},
         2,
         2,
         {0.5f, -0.5f, 0, 0.25f, quiet, 0, 0, quiet}},
        {"still sounding at its last frame",
         {1, 1, 1, -1, 1, 1, 1, 1, 1, -1},
         4,
         5,
         {1, 1, 0.75f, -0.75f, 0.5f, 0.5f, 0.25f, 0.25f, 0, 0}},
        {"fade longer than the tail", {1, 1, 1, 1}, 10, 2, {0.5f, 0.5f, 0, 0}},
    };
    for (const TailCase& c : cases) {
        std::vector<float> tail = c.tail;
        EXPECT_EQ(web_sound::release_tail(tail, 2, 1e-5f, c.fade), c.frames) << c.name;
        // Exact comparison works because the gains and the loud samples are binary fractions,
        // which floats hold without rounding.
        EXPECT_EQ(tail, c.after) << c.name;
    }
}

// ---- Wave files ----

struct WaveCase {
    const char* name;
    Bytes file;
    std::optional<web_sound::WaveFormat> format;
};

TEST(WebSoundWave, ReadsTheFormatAndTheFrameCount) {
    const Bytes mono_data(2 * 24255, 0);
    // Three bytes force a padding byte; a reader that forgets it looks for the data chunk one byte
    // too early.
    Bytes odd_list = {'a', 'b', 'c'};
    Bytes truncated = riff({{"fmt ", format_chunk(1, 44100, 16)}, {"data", Bytes(8, 0)}});
    // The data chunk still claims 8 bytes but has 6 left.
    truncated.resize(truncated.size() - 2);
    Bytes not_wave = riff({{"fmt ", format_chunk(1, 44100, 16)}, {"data", Bytes(8, 0)}});
    // Byte 8 is the W of WAVE, after the RIFF tag and its size, so only the form type is wrong.
    not_wave[8] = 'A';
    const std::vector<float> stereo = {0.5f, -0.5f, 0.25f, 0, 1, -1};

    const WaveCase cases[] = {
        {"the slide effect's format",
         riff({{"fmt ", format_chunk(1, 44100, 16)}, {"data", mono_data}}),
         web_sound::WaveFormat{44100, 1, 24255}},
        {"an odd-sized list before the data",
         riff({{"fmt ", format_chunk(2, 22050, 16)}, {"LIST", odd_list}, {"data", Bytes(40, 0)}}),
         web_sound::WaveFormat{22050, 2, 10}},
        {"a render for the encoder", web_sound::float_wave(stereo, 2, 48000),
         web_sound::WaveFormat{48000, 2, 3}},
        {"data cut short", truncated, std::nullopt},
        {"data before the format",
         riff({{"data", Bytes(8, 0)}, {"fmt ", format_chunk(1, 8000, 8)}}), std::nullopt},
        {"no data", riff({{"fmt ", format_chunk(1, 44100, 16)}}), std::nullopt},
        {"not a wave file", not_wave, std::nullopt},
        {"empty", {}, std::nullopt},
    };
    for (const WaveCase& c : cases) {
        std::optional<web_sound::WaveFormat> format = web_sound::read_wave_format(c.file);
        ASSERT_EQ(format.has_value(), c.format.has_value()) << c.name;
        if (!format) continue;
        EXPECT_EQ(format->rate, c.format->rate) << c.name;
        EXPECT_EQ(format->channels, c.format->channels) << c.name;
        EXPECT_EQ(format->frames, c.format->frames) << c.name;
    }
}

TEST(WebSoundWave, RenderKeepsEverySampleAsWritten) {
    // 1e-7 lies far below one step of 16-bit sound (about 3e-5), so it survives only if the file
    // really holds floats.
    const std::vector<float> samples = {0.5f, -0.5f, 1e-7f, -1.0f};
    const Bytes file = web_sound::float_wave(samples, 2, 48000);
    ASSERT_EQ(file.size(), 44 + samples.size() * 4);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        std::uint32_t bits = 0;
        // Joins the four little-endian bytes from the highest down; memcpy then takes the bits as
        // a float without converting the value.
        for (int b = 3; b >= 0; --b)
            bits = bits << 8 | file[44 + 4 * i + std::size_t(b)];
        float value;
        std::memcpy(&value, &bits, sizeof value);
        EXPECT_EQ(value, samples[i]) << i;
    }
}

// ---- Manifest ----

TEST(WebSoundManifest, IsOneJsonObjectWithTheNameQuoted) {
    const std::pair<web_sound::PieceManifest, std::string> cases[] = {
        {{"junbi.opus", 48000, 3005213, 191796},
         R"({"file": "junbi.opus", "rate": 48000, "end": 3005213, "tail": 191796})"},
        {{"クリスマスなんて嫌いだ.opus", 48000, 1, 0},
         R"({"file": "クリスマスなんて嫌いだ.opus", "rate": 48000, "end": 1, "tail": 0})"},
        {{"a \"b\"\\c\td.wav", 44100, 24255, 0},
         R"({"file": "a \"b\"\\c\u0009d.wav", "rate": 44100, "end": 24255, "tail": 0})"},
        {{"zannen.opus", 48000, 360000, 183456, web_sound::AacFile{"zannen\".m4a", 1024, 608}},
         R"({"file": "zannen.opus", "rate": 48000, "end": 360000, "tail": 183456, )"
         R"("aac": {"file": "zannen\".m4a", "priming": 1024, "padding": 608}})"},
    };
    for (const auto& [manifest, json] : cases)
        EXPECT_EQ(web_sound::manifest_json(manifest), json);
}

// ---- Rendering ----

Bytes midi_file(const Bytes& track) {
    // The header says format 0, one track and 96 ticks to a quarter note. In the tune below, 48
    // ticks thus last 0.25 s at the first tempo and 0.125 s at the second.
    Bytes out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k'};
    // The track's length, in four bytes with the highest first, unlike RIFF's.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(track.size() >> shift));
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

// Two notes, the second at twice the tempo: 0.375 s up to the last note-off.
const Bytes TUNE = midi_file({
    0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, // tempo 500000 us
    0x00, 0xC0, 0x00,                         // piano
    0x00, 0x90, 0x3C, 0x64,                   // C on
    0x30, 0x80, 0x3C, 0x40,                   // tick 48
    0x00, 0x90, 0x40, 0x64,                   // E on
    0x00, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90, // tempo 250000 us
    0x30, 0x80, 0x40, 0x40,                   // tick 96
    0x00, 0xFF, 0x2F, 0x00,
});

// from and to index samples, not frames; to is exclusive and must not pass the vector's size.
float peak(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    float loudest = 0;
    for (std::size_t i = from; i < to; ++i)
        loudest = std::max(loudest, std::fabs(samples[i]));
    return loudest;
}

TEST(WebSoundRender, EndsAtTheLastEventAndRingsOutAfterIt) {
    const std::vector<std::string> soundfonts = sound::soundfont_candidates();
    if (soundfonts.empty()) GTEST_SKIP() << "no soundfont installed";
    std::optional<web_sound::RenderedMusic> music =
        web_sound::render_music(soundfonts.front(), TUNE, 0.375);
    ASSERT_TRUE(music);
    // 0.375 s at 48000 frames a second.
    EXPECT_EQ(music->end, 18000);
    // The piano's release and the reverb: longer than a moment, never past the next round.
    EXPECT_GT(music->tail, 2400);
    EXPECT_LE(music->tail, music->end);
    // The checks below index by end and by the vector's size, so a wrong length stops the test
    // here.
    ASSERT_EQ(music->samples.size(), std::size_t(music->end + music->tail) * 2);
    const std::size_t end = std::size_t(music->end) * 2;
    EXPECT_GT(peak(music->samples, 0, end), 0.05f);
    EXPECT_GT(peak(music->samples, end, end + 2400), 0.001f) << "the notes ring on past the end";
    // The last 100 frames must be all but silent, so that the sound does not break off with a
    // click.
    EXPECT_LT(peak(music->samples, music->samples.size() - 200, music->samples.size()), 1e-4f);
}

} // namespace
