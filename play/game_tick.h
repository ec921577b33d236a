#pragma once

namespace lanzette {

// One tick of Timer1: the arrow advances while a button is held, spins while idle.
void game_tick();
// A press on the board or the arrow.
void begin_advance();
// A release: advancing ends and the arrow turns a quarter clockwise.
void release_turn();

// Busy units per iteration of the pause after a step; sets how fast the arrow runs.
constexpr int STEP_PAUSE_UNITS = 115;

} // namespace lanzette
