/*
 * Synthesises the two effects as mono float samples. The crash adds three layers into one buffer,
 * a hit, a rumble and a train of short grains, while the slide shapes one noise source with two
 * moving filters. The layers of the crash draw from one shared generator, so changing their order
 * or the number of draws alters everything that follows. Levels may exceed 1 here, as the WAV
 * writer rescales them.
 */
#include "tools/generators/waves/wave_effects.h"

#include "tools/generators/waves/wave_dsp.h"
#include "tools/generators/waves/wave_writer.h"

#include <cmath>
#include <numbers>

namespace wave {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

int samples_for(float seconds) {
    return static_cast<int>(seconds * kSampleRate);
}

float seconds_at(int index) {
    return static_cast<float>(index) / kSampleRate;
}

// One falling fragment: a short burst of noise ringing at its own pitch.
void add_grain(std::vector<float>& out, Noise& noise, int start, int length, float centre,
               float level) {
    // Each grain starts with a silent filter, so no ringing carries over from the one before.
    Filter ring(0.25f);
    const int attack = samples_for(0.0008f);
    // A grain that would run past the end of the buffer is cut short.
    for (int i = 0; i < length && start + i < static_cast<int>(out.size()); ++i) {
        const float rise = i < attack ? static_cast<float>(i) / attack : 1.0f;
        // Falls to e^-5, under 1% of the level, by the end of the grain, whatever its length.
        const float decay = std::exp(-5.0f * static_cast<float>(i) / length);
        ring.step(noise.next(), centre);
        out[start + i] += level * rise * decay * ring.band();
    }
}

void add_hit(std::vector<float>& out, Noise& noise) {
    Filter dust(0.9f);
    float phase = 0.0f;
    for (int i = 0; i < static_cast<int>(out.size()); ++i) {
        const float t = seconds_at(i);
        // The pitch drops from 135 Hz towards 45 Hz. Summing the phase step by step keeps the sine
        // continuous while the frequency changes.
        phase += kTwoPi * (45.0f + 90.0f * std::exp(-t / 0.03f)) / kSampleRate;
        const float thump = std::sin(phase) * std::exp(-t / 0.12f);
        const float white = noise.next();
        dust.step(white, 3000.0f);
        // The raw noise dies within a few milliseconds and gives the sharp edge; the filtered part
        // lasts about four times as long.
        const float crack = dust.low() * std::exp(-t / 0.025f) + white * std::exp(-t / 0.006f);
        out[i] += thump + 0.8f * crack;
    }
}

void add_rumble(std::vector<float>& out, Noise& noise) {
    Filter rumble(1.0f);
    for (int i = 0; i < static_cast<int>(out.size()); ++i) {
        rumble.step(noise.next(), 250.0f);
        out[i] += 1.2f * rumble.low() * std::exp(-seconds_at(i) / 0.3f);
    }
}

// Fragments fall thickly at first and ever more sparsely, growing quieter.
void add_crumble(std::vector<float>& out, Noise& noise, float end) {
    float t = 0.03f;
    while (t < end) {
        const float age = t / end;
        // An even chance between a shard, at 800 to 4800 Hz, and a duller lump, at 160 to 600 Hz.
        const bool shard = noise.next() > 0.0f;
        const float centre =
            shard ? 2800.0f + 2000.0f * noise.next() : 380.0f + 220.0f * noise.next();
        // Between 3 and 21 ms.
        const float length = 0.012f + 0.009f * noise.next();
        const float level = 0.45f * std::pow(1.0f - age, 1.5f) * (0.7f + 0.3f * noise.next());
        add_grain(out, noise, samples_for(t), samples_for(length), centre, level);
        // The gap is 3 to 9 ms at the start and widens to 3 to 54 ms near the end. The fixed 3 ms
        // guarantees that the loop advances.
        t += 0.003f + (0.5f + 0.5f * noise.next()) * (0.006f + 0.045f * age);
    }
}

} // namespace

std::vector<float> crash() {
    std::vector<float> out(samples_for(0.9f), 0.0f);
    Noise noise(0x24u);
    add_hit(out, noise);
    add_rumble(out, noise);
    // The last grain starts before 0.84 s and lasts at most 21 ms, so it fits in the 0.9 s buffer.
    add_crumble(out, noise, 0.84f);
    fade_edges(out.data(), static_cast<int>(out.size()), samples_for(0.002f), samples_for(0.04f));
    return out;
}

std::vector<float> slide() {
    std::vector<float> out(samples_for(0.55f), 0.0f);
    Noise noise(0x21u);
    Filter air(0.5f);
    Filter hiss(0.7f);
    for (int i = 0; i < static_cast<int>(out.size()); ++i) {
        // The swell peaks early, then trails off like something passing by.
        const float x = std::pow(static_cast<float>(i) / out.size(), 0.75f);
        // The power 0.75 above moves the peak, where x is 0.5, to about 40% of the length, or 0.22
        // s.
        const float swell = std::sin(std::numbers::pi_v<float> * x);
        // Sweeps three octaves up and back, from 350 Hz to 2800 Hz. The hiss filter then reaches
        // 4480 Hz, still below the filter's limit of 7350 Hz.
        const float centre = 350.0f * std::pow(8.0f, swell);
        const float white = noise.next();
        air.step(white, centre);
        hiss.step(white, 1.6f * centre);
        out[i] = swell * swell * (air.band() + 0.4f * hiss.band());
    }
    fade_edges(out.data(), static_cast<int>(out.size()), samples_for(0.005f), samples_for(0.01f));
    return out;
}

} // namespace wave
