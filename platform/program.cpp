#include "platform/program.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

std::vector<void (*)()>& cleanups() {
    static std::vector<void (*)()> all;
    return all;
}

} // namespace

std::string program_folder() {
    char* base = SDL_GetBasePath();
    std::string folder = base ? base : "./";
    SDL_free(base);
    return folder;
}

void show_message_box(const std::string& caption, const std::string& text) {
    // Also on standard error, for a player who started the game from a terminal or has no box.
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(),
                                 nullptr) != 0)
        std::fprintf(stderr, "%s: no message box (%s)\n", caption.c_str(), SDL_GetError());
}

void at_program_end(void (*cleanup)()) {
    cleanups().push_back(cleanup);
}

void end_program(int status) {
    for (auto it = cleanups().rbegin(); it != cleanups().rend(); ++it)
        (*it)();
    SDL_Quit();
    std::fflush(nullptr);
    // Global controls and fonts outlive SDL; skip their destructors.
    std::_Exit(status);
}

} // namespace platform
