#pragma once

namespace lanzette {

void show_title();
void start_stage();
void stage_clear();
void game_over();
// A press on the clear screen: the next stage, or the ending after the sixth.
void clear_next();
// The close request of the game window: the music stops and the program ends.
void close_request();

} // namespace lanzette
