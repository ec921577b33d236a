#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace web_sound {

// The rate the browser plays the music at: Opus's own, so no step resamples it.
constexpr int MUSIC_RATE = 48000;
constexpr int MUSIC_CHANNELS = 2;

struct RenderedMusic {
    std::vector<float> samples; // interleaved, the piece and then its ring-out
    long end;                   // frames up to the piece's last event
    long tail;                  // frames of ring-out after it
};

// Plays a MIDI file through FluidSynth as the desktop game does, up to the piece's last event
// at the given time, then lets it ring out as the desktop's start-over does. Nothing when the
// soundfont does not load or the player refuses the file.
std::optional<RenderedMusic> render_music(const std::string& soundfont,
                                          std::span<const std::uint8_t> midi, double seconds);

} // namespace web_sound
