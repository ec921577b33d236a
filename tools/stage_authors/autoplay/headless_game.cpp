#include "tools/stage_authors/autoplay/headless_game.h"

#include "app/data_folder.h"
#include "app/start_up.h"
#include "platform/clock.h"
#include "stage/stage_file.h"
#include "state/game_state.h"

#include "install_layout.h"

namespace autoplay {

namespace {

// So large that the pause after each step is a single iteration.
constexpr double CALIBRATION = 1e9;

} // namespace

bool start_headless_game(const std::string& stage_path) {
    const platform::FileBytes file = lanzette::read_stage_file(stage_path);
    if (file.fault != platform::FileFault::none) return false;

    // The null front end opens no sound device, so every wait for a sound is over at once.
    platform::set_simulated_time(true);
    lanzette::start_game(
        {.folder = lanzette::data_folder(install_layout::DATA_FROM_PROGRAM),
         .prepare = [] { lanzette::wait_ticks = CALIBRATION; },
         .stages =
             [&] { lanzette::read_stages(file.bytes, lanzette::stage_map, lanzette::start_pos); }});
    return true;
}

} // namespace autoplay
