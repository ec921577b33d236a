/*
 * Finds where the settings live and saves them as text, turning a failed write into false.
 */
#include "windows/settings_file.h"

#include "platform/windows/app_data_file.h"
#include "text/language.h"

#include <cstdio>

namespace lanzette {

std::string settings_path() {
    return platform::app_data_path("settings.ini");
}

bool write_settings(const std::string& path, const Settings& s) {
    if (path.empty()) return false;
    // Returns the error text, so empty means success.
    const std::string failure = platform::replace_file(path, settings_text(s));
    if (failure.empty()) return true;
    // Path fills the first %s, the failure text the second.
    std::fprintf(stderr, "lanzette: %s\n",
                 fill_in(_("設定ファイル %s を書けません: %s"), {path, failure}).c_str());
    return false;
}

} // namespace lanzette
