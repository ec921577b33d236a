#pragma once

namespace lanzette {

// Hands each event of the game window to its procedure.
void route_game_window_events();

} // namespace lanzette
