#include "seam/sound_output.h"
#include "seam/media_device.h"
#include "sound/web/media_device.h"

namespace sound {

// Web Audio comes with the page's first gesture; until then the device keeps time silently,
// so the sound output counts as open from the start.
bool open_audio() {
    return true;
}

void close_audio() {}

MediaDevice& system_media_device() {
    static WebMediaDevice device;
    return device;
}

} // namespace sound
