/*
 * Reads a whole disk file into memory, or tells by a FileFault why it did not. A directory is
 * refused by its attributes before the open; pipes, devices and oversized files after it, by the
 * handle's type and size. Every path past a successful open reaches the one CloseHandle.
 */
#include "seam/regular_file.h"

#include "platform/windows/wide_text.h"

#include <windows.h>

namespace platform {

namespace {

FileFault fault_of(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return FileFault::missing;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return FileFault::no_permission;
    default:
        return FileFault::read_error;
    }
}

} // namespace

FileBytes read_regular_file(const std::string& path, std::size_t limit) {
    FileBytes result;
    const std::wstring name = wide(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        result.fault = fault_of(GetLastError());
        return result;
    }
    // Without this check CreateFileW would refuse the directory with an access error, which
    // fault_of reports as no_permission.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        result.fault = FileFault::directory;
        return result;
    }
    // Other programs may only read meanwhile: one that already has the file open for writing makes
    // this fail with a sharing violation.
    HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        result.fault = fault_of(GetLastError());
        return result;
    }
    // A pipe or a device would make the read wait: only disk files are read.
    const DWORD type = GetFileType(file);
    LARGE_INTEGER size{};
    if (type == FILE_TYPE_CHAR) {
        result.fault = FileFault::device;
    } else if (type == FILE_TYPE_PIPE) {
        result.fault = FileFault::fifo;
    } else if (type != FILE_TYPE_DISK) {
        result.fault = FileFault::not_regular;
    } else if (!GetFileSizeEx(file, &size)) {
        result.fault = FileFault::read_error;
    } else if (static_cast<unsigned long long>(size.QuadPart) > limit) {
        // The limit itself is allowed: with a limit of 100, 100 bytes are read and 101 refused.
        result.fault = FileFault::too_large;
    } else {
        result.bytes.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD read = 0;
        // An empty file needs no read. A short read counts as a failure, and the bytes are dropped
        // so that no caller sees part of a file.
        if (!result.bytes.empty() &&
            (!ReadFile(file, result.bytes.data(), static_cast<DWORD>(result.bytes.size()), &read,
                       nullptr) ||
             read != result.bytes.size())) {
            result.fault = FileFault::read_error;
            result.bytes.clear();
        }
    }
    CloseHandle(file);
    return result;
}

} // namespace platform
