// The game on Windows: the command line and the settings file read as on the desktop, the
// settings that the player changes saved, then the same start as everywhere.
#include "app/command_line.h"
#include "app/run_settings.h"
#include "app/start_up.h"
#include "platform/event_pump.h"
#include "platform/view.h"
#include "platform/view_scale.h"
#include "platform/windows/monitor_scale.h"
#include "platform/windows/mute_key.h"
#include "platform/windows/process_start.h"
#include "screens/screen_flow.h"
#include "seam/screen.h"
#include "sound/mute.h"
#include "text/language.h"
#include "ui/game_window.h"
#include "windows/settings_file.h"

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

lanzette::SettingsToSave to_save{lanzette::Settings{}};
// The view and the mute as the player last saw them, to tell what the player changed.
lanzette::Settings shown;

lanzette::Settings showing_now() {
    lanzette::Settings s = shown;
    s.window_scale = platform::current_view().scale;
    s.fullscreen = platform::current_view().fullscreen;
    s.mute = sound::muted();
    return s;
}

// Only a key of the player's changes the view or the mute once the game runs.
void remember_player_change() {
    const lanzette::Settings now = showing_now();
    to_save.player_changed(shown, now);
    shown = now;
    lanzette::write_settings(lanzette::settings_path(), to_save.settings());
}

// The windows went to a monitor of another DPI: the scale for it, as far as the game window
// fits there. Windows chose it, not the player: the settings file keeps the player's.
void follow_monitor_scale(int scale) {
    platform::View view = platform::current_view();
    view.scale = std::min(scale, lanzette::Form1.largest_scale());
    shown.window_scale = view.scale;
    platform::set_view(view);
}

// The options over the settings file's values; the scale, unless chosen, the monitor's
// scale as Windows gives it, or with none above 1 the largest whole one at which the picture
// takes at most two thirds of the screen's height; either as far as the window fits.
void apply(const lanzette::Options& options) {
    const lanzette::Settings remembered = lanzette::read_settings(lanzette::settings_path());
    const lanzette::Settings starting = lanzette::starting_settings(options, remembered);
    platform::View view;
    const int largest = lanzette::Form1.largest_scale();
    view.scale = starting.window_scale
                     ? std::min(starting.window_scale, largest)
                     : std::min(platform::default_window_scale(platform::usable_screen_area().h,
                                                               PICTURE_HEIGHT,
                                                               platform::primary_monitor_scale()),
                                largest);
    view.fullscreen = starting.fullscreen;
    platform::set_view(view);
    sound::set_muted(starting.mute);
    if (options.stage) lanzette::set_first_stage(static_cast<int16_t>(options.stage));
    to_save = lanzette::SettingsToSave(remembered);
    shown = remembered;
    shown = showing_now();
    platform::on_view_change([](const platform::View&) { remember_player_change(); });
    platform::on_monitor_scale_change(follow_monitor_scale);
    platform::on_mute_key([] {
        sound::set_muted(!sound::muted());
        remember_player_change();
    });
}

// The zip has no stage checker: the player on Windows mends the file or starts with another.
const lanzette::StageFileAdvice STAGE_FILE_ADVICE = {
    lanzette::N_("ステージファイルを直すか、ほかのステージファイルでゲームを始めてください:\n"
                 "ステージファイルを lanzette.exe の上にドロップするか、\n"
                 "「lanzette.exe ファイル名」で起動します。"),
    nullptr,
};

} // namespace

int main() {
    platform::prepare_process();
    lanzette::choose_language("");
    const lanzette::Options options =
        lanzette::parse_command_line(platform::command_line_arguments());
    if (!options.language.empty()) lanzette::choose_language(options.language);
    if (options.action != lanzette::Options::Action::play) return answer(options);
    apply(options);
    lanzette::Main(STAGE_FILE_ADVICE, options.stage_file);
    platform::run_event_loop();
}
