#include "sound/mute.h"

#include <atomic>
#include <cstring>

namespace sound {

namespace {

// Read on the audio thread.
std::atomic<bool> silenced{false};

} // namespace

void set_muted(bool muted) {
    silenced = muted;
}

bool muted() {
    return silenced;
}

void apply_mute(void*, std::uint8_t* stream, int bytes) {
    if (silenced) std::memset(stream, 0, static_cast<std::size_t>(bytes));
}

} // namespace sound
