#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// SDL writes the old X title property (WM_NAME) as Latin-1 text holding UTF-8 bytes,
// which task bars that read it show as mojibake; this writes it as compound text.
void set_legacy_window_title(SDL_Window* window, const std::string& caption);

} // namespace platform
