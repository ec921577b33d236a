#include "platform/pad_press.h"

#include "platform/button_press.h"
#include "platform/window.h"

namespace platform {

namespace {

// Press sources beyond the mouse's buttons and the keys: one per pad.
constexpr int PAD_SOURCE = 0x10000;

} // namespace

void press_pad(int pad) {
    Window* w = Window::closable();
    if (w && w->is_shown())
        press_at(*w, w->inner_width() / 2, w->inner_height() / 2, PAD_SOURCE + pad);
}

void release_pad(int pad) {
    release(PAD_SOURCE + pad);
}

} // namespace platform
