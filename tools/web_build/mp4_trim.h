#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace web_sound {

// Where the sound of an AAC track in an MP4 file lies among the frames its decoder puts out:
// after the encoder's priming, and before the padding that fills its last AAC frame.
struct AacTrim {
    int rate;
    long priming; // frames the decoder puts out before the sound, as the edit list skips them
    long frames;  // frames of sound, as the edit list keeps them
    long padding; // frames the decoder puts out after them
};

// AAC frames hold this many frames each.
constexpr long AAC_FRAME = 1024;

// Reads the first track's edit list, media time scale and sample count. Nothing when the
// file has no single edit that starts in the track, or its figures do not fit AAC frames.
std::optional<AacTrim> read_aac_trim(std::span<const std::uint8_t> mp4);

} // namespace web_sound
