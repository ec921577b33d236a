#include "tools/headless_game.h"

#include "app/data_folder.h"
#include "app/start_up.h"
#include "platform/clock.h"
#include "sound/media_control.h"
#include "sound/media_error.h"
#include "stage/stage_file.h"
#include "state/game_state.h"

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

    lanzette::start_game(
        {.folder = lanzette::data_folder(),
         .prepare = [] { lanzette::wait_ticks = CALIBRATION; },
         .stages =
             [&] { lanzette::read_stages(file.bytes, lanzette::stage_map, lanzette::start_pos); }});
    return true;
}

} // namespace autoplay
