#pragma once

#include "stage/load_stages.h"

#include <string>

namespace lanzette {

// The program's start: sound names, folder, single instance, speed measurement,
// game window, stages, tiles and the title screen. A stage file named on the command line
// takes the place of lumodat.dat. A refused stage file is told with the front end's advice.
void Main(const StageFileAdvice& advice, const std::string& stage_file = {});

// Writes the sound names into the game state.
void fill_sound_names();

} // namespace lanzette
