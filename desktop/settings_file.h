#pragma once

#include "app/settings.h"

#include <string>

namespace lanzette {

// $XDG_CONFIG_HOME/lanzette/settings.ini, or ~/.config/lanzette/settings.ini.
std::string settings_path();

// Writes a temporary file beside the path and renames it over, so a crash never leaves
// half a file; makes the folder if needed. A symbolic link stays: the file it names is
// replaced, beside itself. On failure, one line on standard error.
bool write_settings(const std::string& path, const Settings& settings);

} // namespace lanzette
