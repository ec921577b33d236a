#include "sound/media_device.h"

#include <utility>

#include "sound/synth_device.h"

namespace sound {

namespace {

MediaDevice* installed = nullptr;

SynthDevice& synth_device() {
    static SynthDevice synth;
    return synth;
}

} // namespace

MediaDevice& media_device() {
    if (installed) return *installed;
    return synth_device();
}

void prepare_media_device(std::vector<std::string> files) {
    if (!installed) synth_device().prepare(std::move(files));
}

bool media_device_prepared(std::chrono::milliseconds wait) {
    return installed || synth_device().prepared(wait);
}

void set_media_device(MediaDevice* device) {
    installed = device;
}

} // namespace sound
