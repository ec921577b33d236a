/*
 * Builds the list of soundfonts to try. Paths from the environment come before the system ones,
 * then missing files and repeats are dropped, with the first occurrence keeping its place.
 */
#include "sound/desktop/soundfont.h"

#include <algorithm>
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

// The error code overload makes an unreadable path count as absent instead of throwing.
bool exists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::vector<std::string> listed_paths() {
    std::vector<std::string> paths;
    if (const char* listed = std::getenv("SDL_SOUNDFONTS")) {
        std::string_view rest = listed;
        // "a.sf2;b.sf2" yields a.sf2, then b.sf2. An empty part, as in "a;;b", is added too and
        // later rejected by exists().
        while (!rest.empty()) {
            std::size_t end = rest.find_first_of(";:");
            paths.emplace_back(rest.substr(0, end));
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
    }
    paths.insert(paths.end(), SYSTEM_SOUNDFONTS.begin(), SYSTEM_SOUNDFONTS.end());
    return paths;
}

} // namespace

std::vector<std::string> soundfont_candidates() {
    std::vector<std::string> found;
    // Debian's default-GM names are links to one of the others.
    std::vector<std::filesystem::path> files;
    for (const std::string& path : listed_paths()) {
        if (!exists(path)) continue;
        std::error_code error;
        std::filesystem::path file = std::filesystem::canonical(path, error);
        // Resolved paths are compared, but the path as given is returned.
        if (error || std::find(files.begin(), files.end(), file) != files.end()) continue;
        files.push_back(file);
        found.push_back(path);
    }
    return found;
}

} // namespace sound
