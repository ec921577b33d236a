// Any bytes as the settings file: what is read from them is a choice the game can make, and
// whatever the game then saves, the unchanged settings or ones the player changed, is read back
// as it was saved, with nothing left beside the file. Everything happens in a temporary folder
// that stands for the home and the config folder, so no real settings are touched.
#include "desktop/settings_file.h"
#include "fuzz_check.h"
#include "platform/view_scale.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using fuzz::require;
using lanzette::Settings;

fs::path folder;

void remove_folder() {
    std::error_code error;
    fs::remove_all(folder, error);
}

bool same(const Settings& a, const Settings& b) {
    return a.window_scale == b.window_scale && a.fullscreen == b.fullscreen && a.mute == b.mute;
}

void write_file(const fs::path& path, const uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    require(file != nullptr, "cannot write the input into the temporary folder");
    const bool written = std::fwrite(data, 1, size, file) == size;
    require(std::fclose(file) == 0 && written, "cannot write the input into the temporary folder");
}

void require_round_trip(const Settings& saved) {
    const std::string path = lanzette::settings_path();
    require(path.starts_with(folder.string() + "/"), "the settings path left the temporary folder");
    require(lanzette::write_settings(path, saved), "the settings could not be written");
    require(same(lanzette::read_settings(path), saved),
            "the settings read back are not those saved");
    const fs::path saved_folder = fs::path(path).parent_path();
    require(std::distance(fs::directory_iterator(saved_folder), fs::directory_iterator{}) == 1,
            "something was left beside the settings file");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") +
                          "/lanzette-fuzz-settings.XXXXXX";
    require(mkdtemp(pattern.data()) != nullptr, "cannot make a temporary folder");
    folder = pattern;
    setenv("HOME", folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    std::atexit(remove_folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const fs::path given = folder / "given.ini";
    write_file(given, data, size);
    const Settings read = lanzette::read_settings(given.string());
    require(read.window_scale == 0 ||
                (read.window_scale >= 1 && read.window_scale <= platform::MAX_WINDOW_SCALE),
            "a window scale the game cannot show");

    require_round_trip(read);
    // What a run saves after the player changed every setting.
    require_round_trip(
        {read.window_scale % platform::MAX_WINDOW_SCALE + 1, !read.fullscreen, !read.mute});
    return 0;
}
