/*
 * Sends each call to the installed device if there is one, else to the front end's own.
 */
#include "sound/media_device.h"

#include <utility>

namespace sound {

namespace {

MediaDevice* installed = nullptr;

} // namespace

MediaDevice& media_device() {
    if (installed) return *installed;
    return system_media_device();
}

void prepare_media_device(std::vector<std::string> files) {
    if (!installed) system_media_device().prepare(std::move(files));
}

bool media_device_prepared(std::chrono::milliseconds wait) {
    return installed || system_media_device().prepared(wait);
}

// The device is not owned: it must outlive its installation, and null ends that.
void set_media_device(MediaDevice* device) {
    installed = device;
}

} // namespace sound
