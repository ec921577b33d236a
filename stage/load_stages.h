#pragma once

#include <string>

namespace lanzette {

// Reads "lumodat.dat" from the current folder, or else from the program's folder, into the
// game's stages; ends the program with a message when neither can be read, when the C library
// cannot convert CP932, or when a stage is left without a start.
void load_stages();

// Reads the stage file at path into the game's stages, with the checks of load_stages but no
// other folder to fall back on.
void load_named_stage_file(const std::string& path);

} // namespace lanzette
