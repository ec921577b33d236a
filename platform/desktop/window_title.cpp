/*
 * Writes the caption to WM_NAME under a temporary UTF-8 character locale, and leaves the title
 * alone outside X11 or where that locale is missing.
 */
#include "platform/desktop/window_title.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <clocale>

namespace platform {

void set_legacy_window_title(SDL_Window* window, const std::string& caption) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // Xlib converts through the locale of the moment, which must know our characters.
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    // Copied, because the next setlocale call may overwrite the string that current points to.
    const std::string keep = current ? current : "C";
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) return;
    char* text[] = {const_cast<char*>(caption.c_str())};
    XTextProperty property{};
    if (Xutf8TextListToTextProperty(info.info.x11.display, text, 1, XStdICCTextStyle, &property) ==
        Success) {
        XSetWMName(info.info.x11.display, info.info.x11.window, &property);
        XFree(property.value);
    }
    std::setlocale(LC_CTYPE, keep.c_str());
}

} // namespace platform
