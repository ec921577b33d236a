/*
 * Searches back from the last sample for one that is heard, and changes samples only when that one
 * lies in the last frame.
 */
#include "tools/web_build/release_tail.h"

#include <algorithm>
#include <cmath>

namespace web_sound {

long release_tail(std::span<float> tail, int channels, float silence, long fade_frames) {
    const long frames = long(tail.size()) / channels;
    long heard = 0;
    for (long i = long(tail.size()) - 1; i >= 0; --i)
        if (std::fabs(tail[std::size_t(i)]) > silence) {
            heard = i / channels + 1;
            break;
        }
    if (heard < frames) return heard;
    const long fade = std::min(fade_frames, frames);
    for (long frame = frames - fade; frame < frames; ++frame) {
        // Falls to exactly 0 at the last frame: over 960 frames, from 959/960 down.
        const float gain = float(frames - 1 - frame) / float(fade);
        for (int c = 0; c < channels; ++c)
            tail[std::size_t(frame * channels + c)] *= gain;
    }
    return frames;
}

} // namespace web_sound
