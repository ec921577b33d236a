// The game on Windows: the command line read as the desktop reads it, the window at the
// largest whole scale that fits two thirds of the screen, then the same start as everywhere.
#include "app/command_line.h"
#include "app/start_up.h"
#include "platform/event_pump.h"
#include "platform/screen.h"
#include "platform/view.h"
#include "platform/view_scale.h"
#include "platform/windows/process_start.h"
#include "screens/screen_flow.h"
#include "text/language.h"
#include "ui/game_window.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The game window's drawing area is 640 x 512.
constexpr int PICTURE_HEIGHT = 512;

int answer(const lanzette::Options& options) {
    switch (options.action) {
    case lanzette::Options::Action::help:
        std::fputs(lanzette::usage_text().c_str(), stdout);
        return 0;
    case lanzette::Options::Action::version:
        std::printf("lanzette %s\n", LANZETTE_VERSION);
        return 0;
    default:
        std::fprintf(stderr, "lanzette: %s\n%s", options.problem.c_str(),
                     lanzette::usage_text().c_str());
        return 2;
    }
}

void apply(const lanzette::Options& options) {
    platform::View view;
    const int largest = lanzette::Form1.largest_scale();
    view.scale = options.window_scale
                     ? std::min(options.window_scale, largest)
                     : std::min(platform::default_window_scale(platform::usable_screen_area().h,
                                                               PICTURE_HEIGHT, 1.0),
                                largest);
    view.fullscreen = options.fullscreen;
    platform::set_view(view);
    if (options.stage) lanzette::set_first_stage(static_cast<int16_t>(options.stage));
}

} // namespace

int main() {
    platform::prepare_process();
    lanzette::choose_language("");
    const lanzette::Options options =
        lanzette::parse_command_line(platform::command_line_arguments());
    if (options.action != lanzette::Options::Action::play) return answer(options);
    apply(options);
    lanzette::Main(lanzette::CHECKER_ADVICE, options.stage_file);
    platform::run_event_loop();
}
