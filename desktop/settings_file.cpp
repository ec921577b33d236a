#include "desktop/settings_file.h"

#include "platform/desktop/home_folder.h"
#include "text/language.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lanzette {

namespace {

// Makes the folders on the way to path that are missing. The error of the first that could
// not be made, 0 when none failed: what keeps the file from being written is the first
// failure, not the missing folders after it.
int make_folders_for(const std::string& path) {
    int first_error = 0;
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        if (mkdir(path.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST && first_error == 0)
            first_error = errno;
    }
    return first_error;
}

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
    if (config && config[0] == '/') return std::string(config) + "/lanzette/settings.ini";
    return platform::home_folder() + "/.config/lanzette/settings.ini";
}

bool write_settings(const std::string& path, const Settings& s) {
    const int error = store(path, settings_text(s));
    if (error == 0) return true;
    std::fprintf(
        stderr, "lanzette: %s\n",
        fill_in(_("設定ファイル %s を書けません: %s"), {path, std::strerror(error)}).c_str());
    return false;
}

} // namespace lanzette
