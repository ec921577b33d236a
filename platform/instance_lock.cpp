#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace platform {

namespace {

// The user's own runtime folder; the cache folder where there is none. Never a shared
// world-writable folder, where another user could hold the lock.
std::string lock_folder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) return runtime;
    std::string cache;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) {
        cache = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        cache = std::string(home) + "/.cache";
    } else {
        return "";
    }
    mkdir(cache.c_str(), 0700);
    cache += "/lanzette";
    mkdir(cache.c_str(), 0700);
    return cache;
}

} // namespace

bool another_instance_running() {
    static int held = -1;
    if (held >= 0) return false;
    std::string folder = lock_folder();
    if (folder.empty()) return false;
    std::string path = folder + "/lanzette.lock";
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return true;
    }
    held = fd;
    return false;
}

} // namespace platform
