#include "seam/media_device.h"

#include "sound/media_error.h"

namespace sound {

namespace {

// No sound device: every open fails as on a machine without one, so each wait for a sound
// to end is over at once and play runs on the game's ticks alone.
class NullDevice : public MediaDevice {
  public:
    OpenedPiece open(const std::string&) override { return {nullptr, MEDIA_NO_AUDIO}; }
    void play_wave(const std::string&, unsigned) override {}
};

} // namespace

MediaDevice& system_media_device() {
    static NullDevice device;
    return device;
}

} // namespace sound
