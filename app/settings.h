#pragma once

#include <optional>
#include <string>

namespace lanzette {

// What the game remembers between runs. Scale 0 means "not chosen": the front end decides.
struct Settings {
    int window_scale = 0;
    bool fullscreen = false;
    bool mute = false;
};

// The settings that the text of a settings file holds, the defaults for those it leaves out;
// none when a line makes no sense.
std::optional<Settings> parse_settings(const std::string& text);

// The text of a settings file that holds these settings.
std::string settings_text(const Settings& settings);

// The settings of the file at path. A missing file (or none named) gives the defaults; a
// damaged or unreadable one gives them too, with one line on standard error.
Settings read_settings(const std::string& path);

} // namespace lanzette
