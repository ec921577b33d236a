#include "tools/headless_game.h"

#include "app/data_folder.h"
#include "app/start_up.h"
#include "platform/clock.h"
#include "screens/input_routing.h"
#include "screens/screen_flow.h"
#include "sound/media_control.h"
#include "sound/media_error.h"
#include "stage/board.h"
#include "stage/stage_file.h"
#include "state/game_state.h"
#include "ui/game_layout.h"

#include <cstdlib>

namespace autoplay {

namespace {

// Opens nothing, so every wait for a sound to end is over at once and play runs on the
// game's ticks alone.
class SilentDevice : public sound::MediaDevice {
  public:
    sound::OpenedPiece open(const std::string&) override {
        return {nullptr, sound::MEDIA_NO_AUDIO};
    }
    void play_wave(const std::string&, unsigned) override {}
};

// So large that the pause after each step is a single iteration.
constexpr double CALIBRATION = 1e9;

} // namespace

bool start_headless_game(const std::string& stage_path) {
    const platform::FileBytes file = lanzette::read_stage_file(stage_path);
    if (file.fault != platform::FileFault::none) return false;

    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::set_simulated_time(true);
    static SilentDevice silent;
    sound::set_media_device(&silent);

    using namespace lanzette;
    fill_sound_names();
    app_path = data_folder();
    wait_ticks = CALIBRATION;
    direction = DIR_UP;
    route_game_window_events();
    layout_game_window();
    read_stages(file.bytes, stage_map, start_pos);
    prep_tile(1, 0);
    prep_tile(3, 1);
    prep_tile(4, 2);
    show_title();
    return true;
}

} // namespace autoplay
