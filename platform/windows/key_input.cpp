/*
 * Turns a key message into a function to run later: the modifiers are read while the message is
 * handled, the window and the view only when the function runs, so that it acts on the state of
 * that moment. An empty result means that the key is not taken here.
 */
#include "platform/windows/key_input.h"

#include "platform/button_press.h"
#include "platform/view.h"
#include "platform/view_scale.h"
#include "platform/window.h"
#include "platform/windows/gdi_window.h"
#include "platform/windows/mute_key.h"

#include <algorithm>

namespace platform {

namespace {

// Press sources beyond the mouse's buttons: one per key, as on the desktop.
constexpr int KEY_SOURCE = 0x100;

void (*mute_key)() = nullptr;

bool held(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

Window* target(HWND handle) {
    Window* w = window_with_handle(handle);
    if (!w) w = Window::closable();
    return w && w->is_shown() ? w : nullptr;
}

void change_scale(HWND handle, int by) {
    View v = current_view();
    // Full screen already shows the largest scale that fits.
    if (v.fullscreen) return;
    // Only growing stops at the window's largest scale; a view already above it can still shrink.
    if (Window* w = target(handle); by > 0 && w && v.scale >= w->largest_scale()) return;
    v.scale = std::clamp(v.scale + by, 1, MAX_WINDOW_SCALE);
    set_view(v);
}

void switch_full_screen() {
    View v = current_view();
    v.fullscreen = !v.fullscreen;
    set_view(v);
}

} // namespace

std::function<void()> key_action(HWND handle, UINT message, WPARAM key, LPARAM l) {
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    const bool repeat = (l & (1L << 30)) != 0;
    // Bits 16 to 24 hold the scan code and the extended flag, so that each Enter key is a source
    // of its own: 0x1C gives 0x11C, the keypad's 0x11C gives 0x21C.
    const int source = KEY_SOURCE + static_cast<int>((l >> 16) & 0x1FF);
    const bool press_key = key == VK_SPACE || key == VK_RETURN;
    const bool ctrl = held(VK_CONTROL);
    const bool alt = held(VK_MENU);
    if (!down) {
        // Modifiers are not asked here: a Ctrl or Alt pressed since the key went down must not
        // hold back its release.
        if (press_key) return [source] { release(source); };
        return {};
    }
    // Repeats of a key taken here get a function that does nothing rather than an empty one, which
    // would pass them on to the system.
    if (repeat) return press_key || key == VK_F11 ? [] {} : std::function<void()>{};
    if (key == VK_F11 || (alt && key == VK_RETURN)) return switch_full_screen;
    if (press_key && !ctrl && !alt)
        return [handle, source] {
            if (Window* w = target(handle))
                press_at(*w, w->inner_width() / 2, w->inner_height() / 2, source);
        };
    if (ctrl && key == 'Q')
        return [] {
            if (Window* w = Window::closable()) w->on_close_request();
        };
    if (ctrl && (key == VK_OEM_PLUS || key == VK_ADD)) return [handle] { change_scale(handle, 1); };
    if (ctrl && (key == VK_OEM_MINUS || key == VK_SUBTRACT))
        return [handle] { change_scale(handle, -1); };
    if (key == 'M' && !ctrl && !alt)
        return [] {
            if (mute_key) mute_key();
        };
    return {};
}

void on_mute_key(void (*handler)()) {
    mute_key = handler;
}

} // namespace platform
