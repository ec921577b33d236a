#pragma once

#include "sound/media_device.h"

// Plays nothing: every open fails, so no wait for a sound hides the pace of the busy work.
class SilentDevice : public sound::MediaDevice {
  public:
    int send_string(std::string_view, std::string*, int) override { return 1; }
    void execute(std::string_view) override {}
    void play_sound(std::string_view, unsigned) override {}
};
