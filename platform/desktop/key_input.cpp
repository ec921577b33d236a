/*
 * Turns key and controller events into mouse-like presses, view changes, a mute call or a close
 * request. handle_key_or_pad() takes one SDL event at a time; key_down() sorts out the keys, while
 * the controller's button goes to the pad functions. A press key's source number comes from its
 * scancode, so its release ends the same press. The two handlers stay null until registered and
 * are checked before use.
 */
#include "platform/desktop/key_input.h"

#include "platform/button_press.h"
#include "platform/desktop/sdl_window.h"
#include "platform/pad_press.h"
#include "platform/view.h"
#include "platform/view_scale.h"
#include "platform/window.h"

#include <algorithm>

namespace platform {

namespace {

// Press sources beyond the mouse's buttons: one per key (pad_press.cpp numbers the pads).
constexpr int KEY_SOURCE = 0x100;

void (*mute_key)() = nullptr;
void (*scale_limit)(int largest) = nullptr;

// An id that is none of our windows falls back to the closable window. A window that is found but
// hidden gives null, with no fallback.
Window* target(Uint32 window_id) {
    Window* w = window_with_id(window_id);
    if (!w) w = Window::closable();
    return w && w->is_shown() ? w : nullptr;
}

void press_in_middle(Window* w, int source) {
    if (w) press_at(*w, w->inner_width() / 2, w->inner_height() / 2, source);
}

bool is_press_key(SDL_Keycode key) {
    return key == SDLK_SPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER;
}

void change_scale(Window* w, int by) {
    View v = current_view();
    // Full screen already shows the largest scale that fits; a window scale changed there
    // would not show until later, as a surprise.
    if (v.fullscreen) return;
    // With a largest scale of 3, growing from 3 changes nothing and reports 3. Nothing is reported
    // when MAX_WINDOW_SCALE itself is the limit, as the desktop is then not what stops it.
    if (by > 0 && w) {
        const int largest = w->largest_scale();
        if (v.scale >= largest) {
            if (scale_limit && largest < MAX_WINDOW_SCALE) scale_limit(largest);
            return;
        }
    }
    v.scale = std::clamp(v.scale + by, 1, MAX_WINDOW_SCALE);
    set_view(v);
}

void key_down(const SDL_KeyboardEvent& k) {
    // A held F11 would otherwise flip full screen back and forth.
    if (k.repeat) return;
    SDL_Keycode key = k.keysym.sym;
    bool ctrl = (k.keysym.mod & KMOD_CTRL) != 0;
    bool alt = (k.keysym.mod & KMOD_ALT) != 0;
    if (key == SDLK_F11 || (alt && key == SDLK_RETURN)) {
        View v = current_view();
        v.fullscreen = !v.fullscreen;
        set_view(v);
    } else if (is_press_key(key) && !ctrl && !alt) {
        // Space has scancode 44, so its source is 256 + 44 = 300. Return and keypad Enter have
        // different scancodes and so count as separate presses.
        press_in_middle(target(k.windowID), KEY_SOURCE + k.keysym.scancode);
    } else if (ctrl && key == SDLK_q) {
        if (Window* w = Window::closable()) w->on_close_request();
    } else if (ctrl && (key == SDLK_EQUALS || key == SDLK_PLUS || key == SDLK_KP_PLUS)) {
        change_scale(target(k.windowID), 1);
    } else if (ctrl && (key == SDLK_MINUS || key == SDLK_KP_MINUS)) {
        change_scale(target(k.windowID), -1);
    } else if (key == SDLK_m && !ctrl && !alt) {
        if (mute_key) mute_key();
    }
}

} // namespace

void handle_key_or_pad(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
        key_down(e.key);
        break;
    case SDL_KEYUP:
        // Modifiers are not looked at here: Ctrl or Alt may have gone down since the press, which
        // must still end.
        if (is_press_key(e.key.keysym.sym)) release(KEY_SOURCE + e.key.keysym.scancode);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // SDL sends button events only for opened controllers. Here "which" is a device index; in
        // the other controller events it is an instance id.
        SDL_GameControllerOpen(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // A pad pulled out while its button is held never sends the release.
        release_pad(e.cdevice.which);
        SDL_GameControllerClose(SDL_GameControllerFromInstanceID(e.cdevice.which));
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) press_pad(e.cbutton.which);
        break;
    case SDL_CONTROLLERBUTTONUP:
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) release_pad(e.cbutton.which);
        break;
    default:
        break;
    }
}

void on_mute_key(void (*handler)()) {
    mute_key = handler;
}

void on_scale_limit(void (*handler)(int largest)) {
    scale_limit = handler;
}

} // namespace platform
