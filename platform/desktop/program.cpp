#include "seam/program.h"

#include "platform/desktop/box_signals.h"
#include "seam/native_window.h"

#include <SDL.h>

#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace platform {

namespace {

bool environment_locale_is_utf8() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    const std::string keep = current ? current : "C";
    const bool utf8 =
        std::setlocale(LC_CTYPE, "") && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    std::setlocale(LC_CTYPE, keep.c_str());
    return utf8;
}

// The box draws our UTF-8 text in the environment's locale and draws none in another
// character set; for its lifetime the environment says UTF-8.
class Utf8Environment {
  public:
    Utf8Environment() {
        if (environment_locale_is_utf8()) return;
        if (const char* all = std::getenv("LC_ALL")) saved_ = all;
        changed_ = true;
        setenv("LC_ALL", "C.UTF-8", 1);
    }
    ~Utf8Environment() {
        if (!changed_) return;
        if (saved_)
            setenv("LC_ALL", saved_->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    Utf8Environment(const Utf8Environment&) = delete;
    Utf8Environment& operator=(const Utf8Environment&) = delete;

  private:
    bool changed_ = false;
    std::optional<std::string> saved_;
};

} // namespace

std::string program_folder() {
    char* base = SDL_GetBasePath();
    std::string folder = base ? base : "./";
    SDL_free(base);
    return folder;
}

void show_message_box(const std::string& caption, const std::string& text) {
    // Also for a player who started the game from a terminal, or has no display.
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
    // The box holds the program: what was drawn before it must show while it is up.
    hand_over_all_changes();
    // A signal that asked the program to end just before the box ends it as one during it.
    if (SDL_WasInit(SDL_INIT_EVENTS) && SDL_QuitRequested()) return;
    Utf8Environment utf8;
    show_until_signalled([&] {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(),
                                 nullptr);
    });
}

void end_program(int status) {
    // Threads first, then what they use: the presenting threads, then the cleanups (the
    // audio device and with it the sound thread), then SDL.
    stop_presenting();
    run_program_end_cleanups();
    SDL_Quit();
    std::fflush(nullptr);
    // Global controls and fonts outlive SDL; skip their destructors.
    std::_Exit(status);
}

} // namespace platform
