#include "seam/program.h"
#include "seam/game_controllers.h"
#include "seam/screen.h"

#include "platform/web/page.h"

#include <cstdio>

namespace platform {

namespace {

// The page shows the game's picture at any size; as a screen it is as large as the largest
// window scale needs.
constexpr int PAGE_WIDTH = 640 * 8;
constexpr int PAGE_HEIGHT = 512 * 8;

} // namespace

// The game's data lies at the root of the program's file system, as the site packs it.
std::string program_folder() {
    return "/";
}

// A page is its own instance: another tab runs a game of its own, as a second desktop would.
bool another_instance_running() {
    return false;
}

void show_message_box(const std::string& caption, const std::string& text) {
    std::fflush(stdout);
    page_message_box(caption.c_str(), text.c_str());
}

void end_program(int status) {
    run_program_end_cleanups();
    std::fflush(stdout);
    std::fflush(stderr);
    page_end_program(status);
    // page_end_program never comes back: the page offers to start again.
    __builtin_unreachable();
}

int screen_width() {
    return PAGE_WIDTH;
}

int screen_height() {
    return PAGE_HEIGHT;
}

Area usable_screen_area() {
    return {0, 0, PAGE_WIDTH, PAGE_HEIGHT};
}

// Pads in the page would need the Gamepad API's polling; the page takes keys, the mouse
// and touches.
void start_game_controllers() {}

} // namespace platform
