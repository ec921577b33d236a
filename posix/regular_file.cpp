#include "seam/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

FileFault open_fault(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return FileFault::missing;
    case EACCES:
    case EPERM:
        return FileFault::no_permission;
    case ENXIO: // a socket cannot be opened as a file
        return FileFault::not_regular;
    default:
        return FileFault::read_error;
    }
}

FileFault kind_fault(mode_t mode) {
    if (S_ISREG(mode)) return FileFault::none;
    if (S_ISDIR(mode)) return FileFault::directory;
    if (S_ISFIFO(mode)) return FileFault::fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return FileFault::device;
    return FileFault::not_regular;
}

FileBytes read_open_file(int fd, std::size_t limit) {
    struct stat status {};
    if (fstat(fd, &status) != 0) return {FileFault::read_error, {}};
    if (const FileFault fault = kind_fault(status.st_mode); fault != FileFault::none)
        return {fault, {}};
    if (static_cast<std::size_t>(status.st_size) > limit) return {FileFault::too_large, {}};
    FileBytes file;
    file.bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    // The file may grow while it is read; the limit holds for what is read.
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return {FileFault::read_error, {}};
        if (got == 0) return file;
        file.bytes.append(buffer, static_cast<std::size_t>(got));
        if (file.bytes.size() > limit) return {FileFault::too_large, {}};
    }
}

} // namespace

FileBytes read_regular_file(const std::string& path, std::size_t limit) {
    // Non-blocking, so that a FIFO without a writer is refused instead of waited for.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {open_fault(errno), {}};
    FileBytes file = read_open_file(fd, limit);
    close(fd);
    return file;
}

} // namespace platform
