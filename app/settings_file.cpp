#include "app/settings_file.h"

#include "platform/view_scale.h"
#include "text/language.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace lanzette {

namespace {

std::string trimmed(const std::string& s) {
    std::size_t from = s.find_first_not_of(" \t\r");
    if (from == std::string::npos) return "";
    return s.substr(from, s.find_last_not_of(" \t\r") - from + 1);
}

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
    if (line.empty() || line[0] == '#' || line[0] == ';' || line == "[lanzette]") return true;
    std::size_t equals = line.find('=');
    if (equals == std::string::npos) return false;
    std::string key = trimmed(line.substr(0, equals));
    std::string value = trimmed(line.substr(equals + 1));
    if (key == "window_scale") {
        char* end = nullptr;
        long scale = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || scale < 1 || scale > platform::MAX_WINDOW_SCALE)
            return false;
        s.window_scale = static_cast<int>(scale);
        return true;
    }
    if (key == "fullscreen") return flag_of(value, s.fullscreen);
    if (key == "mute") return flag_of(value, s.mute);
    return false;
}

} // namespace

std::string settings_path() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (config && config[0] == '/') {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::string(home ? home : "") + "/.config";
    }
    return folder + "/lanzette/settings.ini";
}

Settings read_settings(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error) && !error) return Settings{};
    std::ifstream in(path);
    if (!std::filesystem::is_regular_file(path, error) || !in) {
        std::fprintf(
            stderr, "lanzette: %s\n",
            fill_in(_("設定ファイル %s を読めません。既定の設定を使います。"), {path}).c_str());
        return Settings{};
    }
    Settings s;
    std::string line;
    while (std::getline(in, line)) {
        if (!read_line(line, s)) {
            std::fprintf(
                stderr, "lanzette: %s\n",
                fill_in(_("設定ファイル %s が壊れています。既定の設定を使います。"), {path})
                    .c_str());
            return Settings{};
        }
    }
    return s;
}

bool write_settings(const std::string& path, const Settings& s) {
    std::filesystem::path target(path);
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    std::string temporary = path + ".tmp." + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << "[lanzette]\n";
        if (s.window_scale > 0) out << "window_scale=" << s.window_scale << "\n";
        out << "fullscreen=" << (s.fullscreen ? "true" : "false") << "\n"
            << "mute=" << (s.mute ? "true" : "false") << "\n";
        out.flush();
        if (out && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    }
    std::fprintf(
        stderr, "lanzette: %s\n",
        fill_in(_("設定ファイル %s を書けません: %s"), {path, std::strerror(errno)}).c_str());
    std::filesystem::remove(temporary, error);
    return false;
}

} // namespace lanzette
