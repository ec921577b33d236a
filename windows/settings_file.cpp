#include "windows/settings_file.h"

#include "platform/regular_file.h"
#include "platform/windows/app_data_file.h"
#include "text/language.h"

#include <cstdio>

namespace lanzette {

namespace {

// Far more than any settings file holds.
constexpr std::size_t SETTINGS_FILE_LIMIT = 64 * 1024;

} // namespace

std::string settings_path() {
    return platform::app_data_path("settings.ini");
}

Settings read_settings(const std::string& path) {
    if (path.empty()) return Settings{};
    const platform::FileBytes file = platform::read_regular_file(path, SETTINGS_FILE_LIMIT);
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

bool write_settings(const std::string& path, const Settings& s) {
    if (path.empty()) return false;
    const std::string failure = platform::replace_file(path, settings_text(s));
    if (failure.empty()) return true;
    std::fprintf(stderr, "lanzette: %s\n",
                 fill_in(_("設定ファイル %s を書けません: %s"), {path, failure}).c_str());
    return false;
}

} // namespace lanzette
