#pragma once

namespace lanzette {

// Hands each event of the game window to its procedure, and each end of a stage in play to
// the screen that follows it.
void route_game_window_events();

} // namespace lanzette
