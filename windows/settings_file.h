#pragma once

#include "app/settings.h"

#include <string>

namespace lanzette {

// %APPDATA%\Lanzette\settings.ini; empty when Windows names no such folder.
std::string settings_path();

// Replaces the file whole; on failure, one line on standard error.
bool write_settings(const std::string& path, const Settings& settings);

} // namespace lanzette
