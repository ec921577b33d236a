// The AAC copy of the browser's music: where its sound lies among the decoder's frames, read
// from the MP4 file's edit list, and what ffmpeg writes for a real rendering.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/web_build/mp4_trim.h"
#include "tools/web_build/music_render.h"
#include "tools/web_build/pcm_wave.h"
#include "tools/web_build/piece_encoding.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low size bytes of value with the most significant first, the order of MP4 numbers:
// 1024 in four bytes becomes 00 00 04 00.
void put_big(Bytes& out, std::uint64_t value, int size) {
    for (int i = size - 1; i >= 0; --i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

// The size field counts itself and the type as well as the body, so a body of 24 bytes gives 32.
// The sum holds only for a type of four characters.
Bytes box(const std::string& type, const Bytes& body) {
    Bytes out;
    put_big(out, 8 + body.size(), 4);
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// An mvhd or mdhd box: version, flags, times of creation and change, scale, duration.
Bytes header(const std::string& type, int version, std::uint32_t scale, std::uint64_t duration) {
    // Version 1 boxes carry the duration in 64 bits, version 0 in 32; the scale takes 32 bits in
    // both.
    const int wide = version == 1 ? 8 : 4;
    Bytes body = {std::uint8_t(version), 0, 0, 0};
    put_big(body, 0, 2 * wide);
    put_big(body, scale, 4);
    put_big(body, duration, wide);
    put_big(body, 0, 4);
    return box(type, body);
}

// duration counts in the movie's scale but start in the media's, so the two need different
// conversions when the scales differ. start is signed because -1 marks an empty edit.
struct Edit {
    std::uint64_t duration;
    std::int64_t start;
};

Bytes edit_list(int version, const std::vector<Edit>& edits) {
    const int wide = version == 1 ? 8 : 4;
    Bytes body = {std::uint8_t(version), 0, 0, 0};
    put_big(body, edits.size(), 4);
    for (const Edit& edit : edits) {
        put_big(body, edit.duration, wide);
        // The cast keeps the bits of a negative start: -1 is written as FF bytes in either width.
        put_big(body, std::uint64_t(edit.start), wide);
        put_big(body, 0x00010000, 4); // rate 1
    }
    return box("edts", box("elst", body));
}

// The sample table's durations: count samples of each duration.
Bytes times(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& runs) {
    Bytes body = {0, 0, 0, 0};
    put_big(body, runs.size(), 4);
    for (const auto& [count, duration] : runs) {
        put_big(body, count, 4);
        put_big(body, duration, 4);
    }
    return box("stts", body);
}

// The defaults fit together: 384 * 1024 + 708 = 393924 media frames, which is 1024 of priming and
// 392900 of sound. The decoder yields 385 whole AAC frames, 394240 in all, so 316 are left over as
// padding.
struct Movie {
    int version = 0;
    std::uint32_t movie_scale = 48000;
    std::uint32_t media_scale = 48000;
    Bytes edits = edit_list(0, {{392900, 1024}});
    std::vector<std::pair<std::uint32_t, std::uint32_t>> runs = {{384, 1024}, {1, 708}};
};

Bytes mp4(const Movie& m) {
    const Bytes track =
        box("trak", join({box("tkhd", Bytes(84, 0)), m.edits,
                          box("mdia", join({header("mdhd", m.version, m.media_scale, 393924),
                                            box("minf", box("stbl", times(m.runs)))}))}));
    // The movie's description comes after the media data, so a reader has to step over whole boxes
    // by their sizes to find it.
    return join({box("ftyp", Bytes(20, 0)), box("mdat", Bytes(64, 0)),
                 box("moov", join({header("mvhd", m.version, m.movie_scale, 392900), track}))});
}

struct TrimCase {
    const char* name;
    Movie movie;
    std::optional<web_sound::AacTrim> trim;
};

TEST(WebSoundAac, ReadsPrimingSoundAndPaddingFromTheEditList) {
    Movie wide;
    wide.version = 1;
    wide.edits = edit_list(1, {{392900, 1024}});
    Movie in_ms;
    in_ms.movie_scale = 1000;
    // 8185 ms at 48 frames each are 392880 frames, 20 fewer than the default edit, and the padding
    // grows by the same 20 to 336.
    in_ms.edits = edit_list(0, {{8185, 1024}});
    Movie uneven_ms = in_ms;
    uneven_ms.media_scale = 44100;
    // 8186 ms at 44100 Hz would be 361002.6 frames; with no whole number to give, the reader is
    // expected to give nothing.
    uneven_ms.edits = edit_list(0, {{8186, 1024}});
    Movie no_edits;
    no_edits.edits = {};
    Movie empty_edit;
    empty_edit.edits = edit_list(0, {{392900, -1}});
    Movie two_edits;
    // The second edit goes on exactly where the first stops (1024 + 1000 = 2024), yet even such a
    // seamless pair is to be refused.
    two_edits.edits = edit_list(0, {{1000, 1024}, {391900, 2024}});
    Movie too_long;
    // 1024 + 393300 = 394324, which is 84 frames more than the 394240 that the decoder yields.
    too_long.edits = edit_list(0, {{393300, 1024}});

    const TrimCase cases[] = {
        {"as ffmpeg writes it", {}, web_sound::AacTrim{48000, 1024, 392900, 316}},
        {"64-bit boxes", wide, web_sound::AacTrim{48000, 1024, 392900, 316}},
        {"the movie in milliseconds", in_ms, web_sound::AacTrim{48000, 1024, 392880, 336}},
        {"milliseconds that fall between frames", uneven_ms, std::nullopt},
        {"no edit list", no_edits, std::nullopt},
        {"an empty edit", empty_edit, std::nullopt},
        {"two edits", two_edits, std::nullopt},
        {"more sound than the frames hold", too_long, std::nullopt},
    };
    for (const TrimCase& c : cases) {
        std::optional<web_sound::AacTrim> trim = web_sound::read_aac_trim(mp4(c.movie));
        ASSERT_EQ(trim.has_value(), c.trim.has_value()) << c.name;
        // Both sides are empty here, since the assertion above has compared them; there are no
        // fields to read.
        if (!trim) continue;
        EXPECT_EQ(trim->rate, c.trim->rate) << c.name;
        EXPECT_EQ(trim->priming, c.trim->priming) << c.name;
        EXPECT_EQ(trim->frames, c.trim->frames) << c.name;
        EXPECT_EQ(trim->padding, c.trim->padding) << c.name;
    }
}

TEST(WebSoundAac, CutShortOrForeignFilesReadAsNothing) {
    const Bytes whole = mp4({});
    // The sizes are an empty file, one shorter than a box's header of 8 bytes, one that ends
    // inside the track, and one that lacks just the last byte of the sample table.
    for (std::size_t size : {std::size_t(0), std::size_t(7), whole.size() / 2, whole.size() - 1})
        EXPECT_FALSE(web_sound::read_aac_trim(Bytes(whole.begin(), whole.begin() + long(size))))
            << size;
    EXPECT_FALSE(web_sound::read_aac_trim(web_sound::float_wave(std::vector<float>(64), 2, 48000)));
}

// ffmpeg's own encoder on a rendering: 1024 frames of priming, an edit list that keeps every
// frame of the rendering, and the rest of the last AAC frame as padding.
TEST(WebSoundAac, FfmpegKeepsTheRenderingToTheFrame) {
    if (std::system("command -v ffmpeg >/dev/null && command -v opusenc >/dev/null") != 0)
        GTEST_SKIP() << "ffmpeg or opusenc is missing (scripts/install-deps.sh web)";
    // mkdtemp writes the folder's real name over the X's in place, so pattern can be used as a
    // path only after that call.
    std::string pattern = (std::filesystem::temp_directory_path() / "lanzette-aac-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const std::filesystem::path folder = pattern;
    // With the 1024 of priming, 48000 frames leave 128 to fill in the last AAC frame, and 145023
    // leave 385; neither length ends on a frame's edge.
    for (long frames : {48000L, 48000L * 3 + 1023}) {
        std::vector<float> samples(std::size_t(frames) * 2);
        // A fixed pattern of 200 values between -0.1 and 0.099, so that each run encodes the same
        // sound.
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = float((i * 7919) % 200) / 1000 - 0.1f;
        const std::filesystem::path render = folder / "piece.render.wav";
        {
            const Bytes wave = web_sound::float_wave(samples, 2, web_sound::MUSIC_RATE);
            FILE* out = std::fopen(render.c_str(), "wb");
            ASSERT_TRUE(out);
            ASSERT_EQ(std::fwrite(wave.data(), 1, wave.size(), out), wave.size());
            // The file has to be closed before encode_piece runs, or the encoders could find part
            // of it still in the buffer.
            std::fclose(out);
        }
        const char* why = "";
        std::optional<web_sound::AacTrim> trim =
            web_sound::encode_piece(render, folder / "piece.opus", folder / "piece.m4a", why);
        ASSERT_TRUE(trim) << why;
        EXPECT_EQ(trim->rate, web_sound::MUSIC_RATE);
        EXPECT_EQ(trim->priming, 1024);
        EXPECT_EQ(trim->frames, frames);
        // Together with the next check this fixes the padding exactly: it fills the last AAC frame
        // and never adds a whole one.
        EXPECT_EQ((trim->priming + trim->frames + trim->padding) % web_sound::AAC_FRAME, 0);
        EXPECT_LT(trim->padding, web_sound::AAC_FRAME);
        EXPECT_GT(std::filesystem::file_size(folder / "piece.opus"), 1000u);
    }
    std::filesystem::remove_all(folder);
}

} // namespace
