#pragma once

namespace platform {

// How the windows are shown: the whole factor of a windowed picture, and whether the game
// window fills the screen. Scale 1 in a window shows every picture exactly as drawn.
struct View {
    int scale = 1;
    bool fullscreen = false;
};

const View& current_view();

// Applies a view to every window; the handler, if any, hears of each change.
void set_view(const View& view);
void on_view_change(void (*handler)(const View& view));

} // namespace platform
