#pragma once

#include <cstdint>

namespace sound {

// Silences all sound where the mixer hands it to the card: pieces still play, end, loop
// and are waited for exactly as when heard.
void set_muted(bool muted);
bool muted();

// The mixer's last step over each output buffer.
void apply_mute(void* unused, std::uint8_t* stream, int bytes);

} // namespace sound
