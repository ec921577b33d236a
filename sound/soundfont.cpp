/*
 * Picks a soundfont by probing the disk, the environment's list before the fixed paths.
 */
#include "sound/soundfont.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace sound {

namespace {

constexpr std::array<const char*, 4> SYSTEM_SOUNDFONTS = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
};

// With the error code passed in, a path that cannot be examined counts as missing instead of
// throwing.
bool exists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

} // namespace

std::string find_soundfont() {
    if (const char* listed = std::getenv("SDL_SOUNDFONTS")) {
        std::string_view rest = listed;
        while (!rest.empty()) {
            std::size_t end = rest.find_first_of(";:");
            std::string path(rest.substr(0, end));
            if (exists(path)) return path;
            // The last entry is handled apart, because npos + 1 wraps to 0 and would repeat it for
            // ever.
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
    }
    for (const char* path : SYSTEM_SOUNDFONTS)
        if (exists(path)) return path;
    return {};
}

} // namespace sound
