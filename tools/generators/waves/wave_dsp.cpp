/*
 * Supplies the noise source, the filter and the edge fades from which the effects are built; noise
 * and filter carry state from one sample to the next.
 */
#include "tools/generators/waves/wave_dsp.h"

#include "tools/generators/waves/wave_writer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wave {

float Noise::next() {
    // A zero state would stay zero for ever, so the seed must not be 0.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
}

void Filter::step(float input, float centre_hz) {
    const float f = 2.0f * std::sin(std::numbers::pi_v<float> * centre_hz / kSampleRate);
    // Each line uses the value just updated above it, so the order matters.
    low_ += f * band_;
    high_ = input - low_ - damping_ * band_;
    band_ += f * high_;
}

void fade_edges(float* samples, int count, int fade_in, int fade_out) {
    for (int i = 0; i < std::min(fade_in, count); ++i)
        samples[i] *= static_cast<float>(i) / fade_in;
    for (int i = 0; i < std::min(fade_out, count); ++i)
        samples[count - 1 - i] *= static_cast<float>(i) / fade_out;
}

} // namespace wave
