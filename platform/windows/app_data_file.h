#pragma once

#include <string>

namespace platform {

// A file of the game's in the user's roaming application data:
// %APPDATA%\Lanzette\NAME, with "/" for the folders' separator; empty when Windows names no
// such folder.
std::string app_data_path(const std::string& name);

// Writes a temporary file beside the path and moves it over the path, so a crash never
// leaves half a file; makes the folder if needed. The system's reason on failure, else empty.
std::string replace_file(const std::string& path, const std::string& text);

} // namespace platform
