#pragma once

#include <cstdint>

namespace sound {

// Silences all sound: pieces still play, end, loop and are waited for exactly as when heard.
// The desktop silences where the mixer hands the sound to the card (apply_mute); the browser
// and Windows follow the mute at the sound channel's next command.
void set_muted(bool muted);
bool muted();

// The mixer's last step over each output buffer.
void apply_mute(void* unused, std::uint8_t* stream, int bytes);

} // namespace sound
