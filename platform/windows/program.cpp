#include "seam/program.h"

#include "platform/windows/message_box.h"
#include "platform/windows/wide_text.h"
#include "seam/native_window.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace platform {

std::string program_folder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return "./";
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    // The game joins its paths with "/", which Windows takes as well.
    std::string folder = narrow(path);
    for (char& c : folder)
        if (c == '\\') c = '/';
    return folder.substr(0, folder.find_last_of('/') + 1);
}

bool another_instance_running() {
    // A named mutex of the session: the system lets it go when the process ends, and no
    // child inherits the handle.
    static HANDLE lock = nullptr;
    if (lock) return false;
    lock = CreateMutexW(nullptr, FALSE, L"Local\\org.lanzette.Lanzette");
    if (lock && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(lock);
        lock = nullptr;
        return true;
    }
    return false;
}

void show_message_box(const std::string& caption, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
    // The box holds the program: what was drawn before it must show while it is up.
    hand_over_all_changes();
    dress_next_message_box();
    MessageBoxW(nullptr, wide(text).c_str(), wide(caption).c_str(),
                MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}

void end_program(int status) {
    run_program_end_cleanups();
    std::fflush(nullptr);
    // Global controls and fonts need no destructors at the end.
    std::_Exit(status);
}

} // namespace platform
