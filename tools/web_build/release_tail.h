#pragma once

#include <span>

namespace web_sound {

// Where a piece's ring-out, the samples after its last event, falls silent: the frames up to
// its last sample above the silence level. A ring-out still sounding at its last frame is
// faded out over its last fade_frames, so that it ends without a click.
long release_tail(std::span<float> tail, int channels, float silence, long fade_frames);

} // namespace web_sound
