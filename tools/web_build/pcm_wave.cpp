/*
 * Reads just enough of a RIFF file to tell its rate, channels and frame count, and builds float
 * wave files in memory. The reader walks the chunks from byte 12, keeps what the format chunk says
 * and answers at the first data chunk. The writer lays down a fixed 44-byte header and then the
 * samples. Both work byte by byte in little-endian order, whatever the machine's own order is.
 */
#include "tools/web_build/pcm_wave.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace web_sound {

namespace {

constexpr std::uint16_t IEEE_FLOAT = 3;

// Starts from the last byte, the most significant: 44 AC gives 0xAC, then 0xAC44, which is 44100.
// Beyond four bytes the high ones would be shifted out.
std::uint32_t little(std::span<const std::uint8_t> bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = bytes.size(); i-- > 0;)
        value = value << 8 | bytes[i];
    return value;
}

bool is_tag(std::span<const std::uint8_t> bytes, std::string_view tag) {
    return bytes.size() >= tag.size() && std::equal(tag.begin(), tag.end(), bytes.begin());
}

void put_little(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

void put_tag(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

} // namespace

std::optional<WaveFormat> read_wave_format(std::span<const std::uint8_t> file) {
    if (file.size() < 12 || !is_tag(file, "RIFF") || !is_tag(file.subspan(8), "WAVE"))
        return std::nullopt;
    int rate = 0, channels = 0, block = 0;
    std::span<const std::uint8_t> rest = file.subspan(12);
    while (rest.size() >= 8) {
        const std::uint32_t size = little(rest.subspan(4, 4));
        // The loop's condition keeps this subtraction from wrapping; a chunk said to run past the
        // file's end refuses the whole file.
        if (size > rest.size() - 8) return std::nullopt;
        std::span<const std::uint8_t> body = rest.subspan(8, size);
        if (is_tag(rest, "fmt ") && size >= 16) {
            channels = int(little(body.subspan(2, 2)));
            rate = int(little(body.subspan(4, 4)));
            block = int(little(body.subspan(12, 2)));
        } else if (is_tag(rest, "data")) {
            if (channels == 0 || block == 0 || rate == 0) return std::nullopt;
            // Bytes short of a whole block are not counted: 4002 bytes in blocks of 4 give 1000
            // frames.
            return WaveFormat{rate, channels, long(size / std::uint32_t(block))};
        }
        // Chunks are padded to an even size.
        rest = rest.subspan(std::min<std::size_t>(rest.size(), 8 + std::size_t(size) + (size & 1)));
    }
    return std::nullopt;
}

std::vector<std::uint8_t> float_wave(std::span<const float> samples, int channels, int rate) {
    const auto data_size = std::uint32_t(samples.size() * sizeof(float));
    std::vector<std::uint8_t> out;
    out.reserve(44 + data_size);
    put_tag(out, "RIFF");
    // Counts what follows this field: the 44-byte header less its first 8 bytes, plus the samples.
    put_little(out, 36 + data_size, 4);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_little(out, 16, 4);
    put_little(out, IEEE_FLOAT, 2);
    put_little(out, std::uint32_t(channels), 2);
    put_little(out, std::uint32_t(rate), 4);
    put_little(out, std::uint32_t(rate * channels * sizeof(float)), 4);
    put_little(out, std::uint32_t(channels * sizeof(float)), 2);
    put_little(out, 32, 2);
    put_tag(out, "data");
    put_little(out, data_size, 4);
    for (float sample : samples) {
        std::uint32_t bits;
        std::memcpy(&bits, &sample, sizeof bits);
        put_little(out, bits, 4);
    }
    return out;
}

} // namespace web_sound
