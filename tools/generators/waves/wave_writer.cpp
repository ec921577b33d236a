/*
 * Packs float samples into a complete WAV file in memory: one pass finds the loudest sample, then
 * a 44-byte header and the scaled 16-bit samples are appended, low byte first.
 */
#include "tools/generators/waves/wave_writer.h"

#include <algorithm>
#include <cmath>

namespace wave {

namespace {

void put_le(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void put_tag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

} // namespace

std::vector<std::uint8_t> write_wav(const std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float sample : samples)
        loudest = std::max(loudest, std::fabs(sample));
    // Silence gets a gain of 0 instead of a division by zero. With peak 0.707 and a loudest sample
    // of 2.0 the gain is about 11583, so that sample is stored as 23166.
    const float gain = loudest > 0.0f ? peak * 32767.0f / loudest : 0.0f;
    const auto data_size = static_cast<std::uint32_t>(samples.size() * 2);

    std::vector<std::uint8_t> out;
    out.reserve(44 + data_size);
    put_tag(out, "RIFF");
    // The size of all that follows this field: the 44-byte header less its first 8 bytes, plus the
    // data.
    put_le(out, 36 + data_size, 4);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_le(out, 16, 4);
    put_le(out, 1, 2); // PCM
    put_le(out, 1, 2); // mono
    put_le(out, kSampleRate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample.
    put_le(out, kSampleRate * 2, 4);
    put_le(out, 2, 2);
    put_le(out, 16, 2);
    put_tag(out, "data");
    put_le(out, data_size, 4);
    for (float sample : samples) {
        // Fits 16 bits as long as peak is at most 1.
        const auto value = static_cast<std::int16_t>(std::lround(sample * gain));
        put_le(out, static_cast<std::uint16_t>(value), 2);
    }
    return out;
}

} // namespace wave
