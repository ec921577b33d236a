#include "app/settings_file.h"

#include "platform/home_folder.h"
#include "platform/regular_file.h"
#include "platform/view_scale.h"
#include "text/language.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace lanzette {

namespace {

std::string trimmed(const std::string& s) {
    // The carriage return is in the set so that files with CRLF line ends read the same. For "
    // mute " from is 2 and the last kept character is at 5, which gives a length of 4.
    std::size_t from = s.find_first_not_of(" \t\r");
    // Text of blanks alone must leave here, because substr would throw when from is npos.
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
        const char* end = value.data() + value.size();
        int scale = 0;
        auto [at, error] = std::from_chars(value.data(), end, scale);
        if (error != std::errc{} || at != end || scale < 1 || scale > platform::MAX_WINDOW_SCALE)
            return false;
        s.window_scale = scale;
        return true;
    }
    if (key == "fullscreen") return flag_of(value, s.fullscreen);
    if (key == "mute") return flag_of(value, s.mute);
    return false;
}

// A file of settings is a few lines; anything larger is not one.
constexpr std::size_t SETTINGS_FILE_LIMIT = 64 * 1024;

// Makes the folders on the way to path that are missing. The error of the first that could
// not be made, 0 when none failed: what keeps the file from being written is the first
// failure, not the missing folders after it.
int make_folders_for(const std::string& path) {
    int first_error = 0;
    // The search starts at 1 to pass over the leading slash. "/a/b/settings.ini" tries "/a" and
    // then "/a/b"; the file name has no slash after it and is not made into a folder.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        if (mkdir(path.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST && first_error == 0)
            first_error = errno;
    }
    return first_error;
}

// write may take only part of the text, so the loop goes on from done until all is out. A signal's
// interruption is retried; on any other failure errno is left for the caller.
bool write_all(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// Linux follows at most 40 links in one path.
constexpr int LINK_LIMIT = 40;

// The file that path names once its symbolic links are followed, even to a file that does not
// exist yet: a rename over the link itself would put a file in the link's place. The error
// that stops it, 0 when there is none.
int follow_links(std::string& path) {
    for (int hops = 0;; ++hops) {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return 0;
        if (hops == LINK_LIMIT) return ELOOP;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0) return errno;
        target.resize(static_cast<std::size_t>(length));
        if (target.empty() || target[0] != '/')
            target = path.substr(0, path.rfind('/') + 1) + target;
        path = target;
    }
}

// Writes a temporary file beside the file that path names and renames it over. The error that
// stopped it, 0 on success.
int store(std::string path, const std::string& text) {
    const int folder_error = make_folders_for(path);
    if (const int link_error = follow_links(path); link_error != 0) return link_error;
    const std::string temporary = path + ".tmp." + std::to_string(getpid());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return folder_error != 0 ? folder_error : errno;
    int error = write_all(fd, text) ? 0 : errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) unlink(temporary.c_str());
    return error;
}

} // namespace

std::string settings_path() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty value is ignored and the home folder is used.
    if (config && config[0] == '/') return std::string(config) + "/lanzette/settings.ini";
    return platform::home_folder() + "/.config/lanzette/settings.ini";
}

Settings read_settings(const std::string& path) {
    const platform::FileBytes file = platform::read_regular_file(path, SETTINGS_FILE_LIMIT);
    // No file yet is the normal first run, so it gives no message.
    if (file.fault == platform::FileFault::missing) return Settings{};
    if (file.fault != platform::FileFault::none) {
        std::fprintf(
            stderr, "lanzette: %s\n",
            fill_in(_("設定ファイル %s を読めません。既定の設定を使います。"), {path}).c_str());
        return Settings{};
    }
    Settings s;
    std::istringstream in(file.bytes);
    std::string line;
    while (std::getline(in, line)) {
        if (!read_line(line, s)) {
            std::fprintf(
                stderr, "lanzette: %s\n",
                fill_in(_("設定ファイル %s が壊れています。既定の設定を使います。"), {path})
                    .c_str());
            // Returns fresh defaults rather than s, which may already hold values from the lines
            // before the bad one.
            return Settings{};
        }
    }
    return s;
}

bool write_settings(const std::string& path, const Settings& s) {
    std::string text = "[lanzette]\n";
    // An unset scale is left out, because read_line refuses window_scale=0 and the whole file
    // would then be dropped.
    if (s.window_scale > 0) text += "window_scale=" + std::to_string(s.window_scale) + "\n";
    text += std::string("fullscreen=") + (s.fullscreen ? "true" : "false") + "\n" +
            "mute=" + (s.mute ? "true" : "false") + "\n";
    const int error = store(path, text);
    if (error == 0) return true;
    std::fprintf(
        stderr, "lanzette: %s\n",
        fill_in(_("設定ファイル %s を書けません: %s"), {path, std::strerror(error)}).c_str());
    return false;
}

} // namespace lanzette
