#pragma once

#include "app/language.h"

namespace lanzette {

// The program's start: sound names, folder, single instance, speed measurement,
// game window, stages, tiles and the title screen.
void Main();

// Writes the sound names into the game state.
void fill_sound_names();

// The caption of the game's message boxes.
inline constexpr const char* MESSAGE_CAPTION = N_("ランツェット");

} // namespace lanzette
