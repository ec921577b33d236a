/*
 * Lays the command line over the stored settings for one run, while a separate copy takes in just
 * what the player changes.
 */
#include "app/run_settings.h"

namespace lanzette {

Settings starting_settings(const Options& options, const Settings& in_file) {
    Settings s = in_file;
    if (options.window_scale) s.window_scale = options.window_scale;
    if (options.fullscreen) s.fullscreen = true;
    if (options.mute) s.mute = true;
    return s;
}

void SettingsToSave::player_changed(const Settings& before, const Settings& after) {
    // With --mute, before and after both hold true when only the scale changes, so the saved mute
    // stays as the file had it.
    if (after.window_scale != before.window_scale) saved.window_scale = after.window_scale;
    if (after.fullscreen != before.fullscreen) saved.fullscreen = after.fullscreen;
    if (after.mute != before.mute) saved.mute = after.mute;
}

} // namespace lanzette
