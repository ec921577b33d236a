#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Why a file cannot be read.
enum class FileFault {
    none,
    missing,
    no_permission,
    directory,
    fifo,
    device,
    not_regular, // a socket, say
    too_large,
    read_error,
};

struct FileBytes {
    FileFault fault = FileFault::none;
    std::string bytes;
};

// The whole content of a regular file of at most limit bytes. Never waits for a writer: a FIFO,
// a device or a directory is refused, not read.
FileBytes read_regular_file(const std::string& path, std::size_t limit);

} // namespace platform
