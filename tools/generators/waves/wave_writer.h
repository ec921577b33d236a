#pragma once

#include <cstdint>
#include <vector>

namespace wave {

constexpr int kSampleRate = 44100;

// 16-bit PCM mono WAV at kSampleRate, scaled so that the loudest sample sits at peak
// (a fraction of full scale).
std::vector<std::uint8_t> write_wav(const std::vector<float>& samples, float peak);

} // namespace wave
