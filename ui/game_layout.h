#pragma once

namespace lanzette {

// Sizes and centres the game window, places every surface and sets the screen texts.
void layout_game_window();

} // namespace lanzette
