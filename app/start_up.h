#pragma once

#include <string>

namespace lanzette {

// The program's start: sound names, folder, single instance, speed measurement,
// game window, stages, tiles and the title screen. A stage file named on the command line
// takes the place of lumodat.dat.
void Main(const std::string& stage_file = {});

// Writes the sound names into the game state.
void fill_sound_names();

} // namespace lanzette
