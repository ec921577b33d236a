#include "seam/program.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

std::string program_folder() {
    // Linux names the running program here; the tools that link this front end run there.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "./";
    return program.parent_path().string() + "/";
}

// Nothing to share with: no lock is taken.
bool another_instance_running() {
    return false;
}

// No window to show a box in: the text goes where a tool's messages go.
void show_message_box(const std::string& caption, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
}

void end_program(int status) {
    run_program_end_cleanups();
    std::fflush(nullptr);
    // Global controls outlive the program's end, as on every front end.
    std::_Exit(status);
}

} // namespace platform
