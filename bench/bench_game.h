#pragma once

#include "app/start_up.h"
#include "screens/input_routing.h"
#include "screens/screen_flow.h"
#include "seam/program.h"
#include "sound/media_control.h"
#include "sound/media_error.h"
#include "stage/board.h"
#include "state/game_state.h"
#include "ui/game_layout.h"

// Plays nothing: every open fails, so no wait for a sound hides the pace of the busy work.
class SilentDevice : public sound::MediaDevice {
  public:
    sound::OpenedPiece open(const std::string&) override {
        return {nullptr, sound::MEDIA_NO_AUDIO};
    }
    void play_wave(const std::string&, unsigned) override {}
};

// The game window on its title screen, as start-up leaves it, silent, with the pictures
// of the build folder (benchmarks run from its bench/ folder).
inline void show_silent_title() {
    static SilentDevice silent;
    sound::set_media_device(&silent);
    lanzette::start_game({.folder = platform::program_folder() + "../"});
}
