#include "desktop/player_choices.h"

#include "app/run_settings.h"
#include "desktop/settings_file.h"
#include "platform/desktop/desktop_scale.h"
#include "platform/desktop/key_input.h"
#include "platform/view.h"
#include "screens/screen_flow.h"
#include "sound/mute.h"
#include "text/language.h"
#include "ui/game_window.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace lanzette {

namespace {

// The game window's drawing area is 640 x 512.
constexpr int PICTURE_HEIGHT = 512;

SettingsToSave to_save{Settings{}};
// The view and the mute as the player last saw them, to tell what the player changed.
Settings shown;

Settings showing_now() {
    Settings s;
    s.window_scale = platform::current_view().scale;
    s.fullscreen = platform::current_view().fullscreen;
    s.mute = sound::muted();
    return s;
}

// Only a key of the player's changes the view or the mute once the game runs.
void remember_player_change() {
    const Settings now = showing_now();
    to_save.player_changed(shown, now);
    shown = now;
    write_settings(settings_path(), to_save.settings());
}

// The scale the game window starts at: the player's, or else the desktop's, as far as the
// window fits the desktop.
int starting_scale(int chosen) {
    // A choice of 0 means none was made. A choice of 4 where 2 is the largest gives a message and
    // 2.
    const int largest = Form1.largest_scale();
    if (!chosen) return std::min(platform::default_window_scale_here(PICTURE_HEIGHT), largest);
    if (chosen <= largest) return chosen;
    std::fprintf(stderr, "lanzette: %s\n",
                 fill_in(_("ウィンドウの大きさ %s 倍は画面に収まりません。%s 倍で表示します。"),
                         {std::to_string(chosen), std::to_string(largest)})
                     .c_str());
    return largest;
}

void tell_scale_limit(int largest) {
    static bool told = false;
    if (told) return;
    told = true;
    std::fprintf(
        stderr, "lanzette: %s\n",
        fill_in(_("画面に収まるウィンドウの大きさは %s 倍までです。"), {std::to_string(largest)})
            .c_str());
}

} // namespace

int answer_command_line(const Options& options) {
    switch (options.action) {
    case Options::Action::help:
        std::fputs(usage_text().c_str(), stdout);
        return 0;
    case Options::Action::version:
        std::printf("lanzette %s\n", LANZETTE_VERSION);
        return 0;
    // Takes a bad command line; main() handles play itself and does not come here.
    default:
        std::fprintf(stderr, "lanzette: %s\n%s", options.problem.c_str(), usage_text().c_str());
        return 2;
    }
}

void apply_player_choices(const Options& options) {
    const Settings remembered = read_settings(settings_path());
    const Settings starting = starting_settings(options, remembered);
    platform::View view;
    view.scale = starting_scale(starting.window_scale);
    view.fullscreen = starting.fullscreen;
    platform::set_view(view);
    sound::set_muted(starting.mute);
    if (options.stage) set_first_stage(static_cast<int16_t>(options.stage));

    to_save = SettingsToSave(remembered);
    shown = showing_now();
    platform::on_view_change([](const platform::View&) { remember_player_change(); });
    platform::on_scale_limit(tell_scale_limit);
    platform::on_mute_key([] {
        sound::set_muted(!sound::muted());
        remember_player_change();
    });
}

} // namespace lanzette
