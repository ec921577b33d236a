/*
 * Converts settings between a small key=value text and a Settings value, and reads them from a
 * file. Reading is all or nothing: one line that cannot be understood discards the whole text, and
 * the caller gets the defaults. The keys that settings_text writes must therefore be known to
 * read_line, or the next run refuses the file.
 */
#include "app/settings.h"

#include "platform/view_scale.h"
#include "seam/regular_file.h"
#include "text/language.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace lanzette {

namespace {

// A file of settings is a few lines; anything larger is not one.
constexpr std::size_t SETTINGS_FILE_LIMIT = 64 * 1024;

std::string trimmed(const std::string& s) {
    // The "\r" lets files with Windows line ends through, since getline removes just the "\n". A
    // blank string must return early, because substr would throw for a start of npos.
    std::size_t from = s.find_first_not_of(" \t\r");
    if (from == std::string::npos) return "";
    return s.substr(from, s.find_last_not_of(" \t\r") - from + 1);
}

// Exact spelling counts, so "True" is refused; flag keeps its old value on false.
bool flag_of(const std::string& value, bool& flag) {
    if (value == "true" || value == "1") {
        flag = true;
        return true;
    }
    if (value == "false" || value == "0") {
        flag = false;
        return true;
    }
    return false;
}

// One known setting from a line; false when the line makes no sense.
bool read_line(const std::string& raw, Settings& s) {
    std::string line = trimmed(raw);
    // Another section heading has no "=" and so makes the file count as damaged.
    if (line.empty() || line[0] == '#' || line[0] == ';' || line == "[lanzette]") return true;
    std::size_t equals = line.find('=');
    if (equals == std::string::npos) return false;
    std::string key = trimmed(line.substr(0, equals));
    std::string value = trimmed(line.substr(equals + 1));
    if (key == "window_scale") {
        const char* end = value.data() + value.size();
        // Parsing into a local leaves s untouched until the number has passed each check.
        int scale = 0;
        auto [at, error] = std::from_chars(value.data(), end, scale);
        if (error != std::errc{} || at != end || scale < 1 || scale > platform::MAX_WINDOW_SCALE)
            return false;
        s.window_scale = scale;
        return true;
    }
    if (key == "fullscreen") return flag_of(value, s.fullscreen);
    if (key == "mute") return flag_of(value, s.mute);
    // An unknown key is an error too, not something to skip.
    return false;
}

} // namespace

std::optional<Settings> parse_settings(const std::string& text) {
    Settings s;
    std::istringstream in(text);
    std::string line;
    // Lines apply in order, so the last of several lines for one key wins.
    while (std::getline(in, line))
        if (!read_line(line, s)) return std::nullopt;
    return s;
}

std::string settings_text(const Settings& s) {
    std::string text = "[lanzette]\n";
    // Scale 0 is left out because read_line refuses "window_scale=0"; reading the text back
    // without the line gives 0 again.
    if (s.window_scale > 0) text += "window_scale=" + std::to_string(s.window_scale) + "\n";
    return text + "fullscreen=" + (s.fullscreen ? "true" : "false") + "\n" +
           "mute=" + (s.mute ? "true" : "false") + "\n";
}

Settings read_settings(const std::string& path) {
    if (path.empty()) return Settings{};
    const platform::FileBytes file = platform::read_regular_file(path, SETTINGS_FILE_LIMIT);
    // A missing file is the normal first run and stays silent, unlike the other faults below.
    if (file.fault == platform::FileFault::missing) return Settings{};
    if (file.fault != platform::FileFault::none) {
        std::fprintf(
            stderr, "lanzette: %s\n",
            fill_in(_("設定ファイル %s を読めません。既定の設定を使います。"), {path}).c_str());
        return Settings{};
    }
    const std::optional<Settings> settings = parse_settings(file.bytes);
    if (!settings)
        std::fprintf(
            stderr, "lanzette: %s\n",
            fill_in(_("設定ファイル %s が壊れています。既定の設定を使います。"), {path}).c_str());
    return settings.value_or(Settings{});
}

} // namespace lanzette
