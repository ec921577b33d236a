#pragma once

#include <cstdint>

namespace wave {

// Fixed-seed white noise, so every run writes the same file.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float next(); // uniform in [-1, 1)

  private:
    std::uint32_t state_;
};

// Chamberlin state-variable filter; stable while the centre stays below a sixth of the rate.
class Filter {
  public:
    explicit Filter(float damping) : damping_(damping) {}
    void step(float input, float centre_hz);
    float low() const { return low_; }
    float band() const { return band_; }
    float high() const { return high_; }

  private:
    float damping_;
    float low_ = 0.0f;
    float band_ = 0.0f;
    float high_ = 0.0f;
};

// Linear fades over the first and last samples, so playback starts and stops without a click.
void fade_edges(float* samples, int count, int fade_in, int fade_out);

} // namespace wave
