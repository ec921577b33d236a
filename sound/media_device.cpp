#include "sound/media_device.h"

#include "sound/synth_device.h"

namespace sound {

namespace {
MediaDevice* installed = nullptr;
} // namespace

MediaDevice& media_device() {
    if (installed) return *installed;
    static SynthDevice synth;
    return synth;
}

void set_media_device(MediaDevice* device) {
    installed = device;
}

} // namespace sound
