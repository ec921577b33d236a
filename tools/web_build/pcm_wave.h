#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace web_sound {

struct WaveFormat {
    int rate;
    int channels;
    long frames;
};

// The format of a RIFF wave file; nothing when the bytes are not one, or it holds no data.
std::optional<WaveFormat> read_wave_format(std::span<const std::uint8_t> file);

// A wave file of 32-bit float samples, interleaved over the channels, for the encoder.
std::vector<std::uint8_t> float_wave(std::span<const float> samples, int channels, int rate);

} // namespace web_sound
