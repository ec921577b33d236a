/*
 * Finds the folder for the game's files and replaces a file there in one step. The new text goes
 * to a sibling ending in ".new" and is flushed before a move puts it over the target; a failed
 * write or move deletes that sibling and returns the system's message.
 */
#include "platform/windows/app_data_file.h"

#include "platform/windows/wide_text.h"

#include <windows.h>

#include <shlobj.h>

namespace platform {

namespace {

std::string reason(DWORD error) {
    wchar_t* text = nullptr;
    // The system allocates the buffer and stores its address in text, hence the cast and the
    // LocalFree below. If it has no message, text stays null and the number is given instead.
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::string said = text ? narrow(text) : "error " + std::to_string(error);
    LocalFree(text);
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r'))
        said.pop_back();
    return said;
}

} // namespace

std::string app_data_path(const std::string& name) {
    PWSTR folder = nullptr;
    std::string path;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder) == S_OK)
        path = narrow(folder);
    CoTaskMemFree(folder);
    if (path.empty()) return "";
    for (char& c : path)
        if (c == '\\') c = '/';
    return path + "/Lanzette/" + name;
}

std::string replace_file(const std::string& path, const std::string& text) {
    const std::wstring target = wide(path);
    const auto slash = target.find_last_of(L"/\\");
    // The result is ignored because an existing folder fails too; a folder still missing makes the
    // file's creation fail.
    if (slash != std::wstring::npos) CreateDirectoryW(target.substr(0, slash).c_str(), nullptr);
    const std::wstring temporary = target + L".new";
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return reason(GetLastError());
    DWORD written = 0;
    const bool whole =
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
        written == text.size() && FlushFileBuffers(file);
    // Read before CloseHandle, which may overwrite the thread's last error.
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!whole) {
        DeleteFileW(temporary.c_str());
        return reason(error);
    }
    if (!MoveFileExW(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD moved = GetLastError();
        DeleteFileW(temporary.c_str());
        return reason(moved);
    }
    return "";
}

} // namespace platform
