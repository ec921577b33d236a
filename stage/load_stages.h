#pragma once

namespace lanzette {

// Reads "lumodat.dat" from the current folder, or else from the program's folder, into the
// game's stages; ends the program with a message when neither can be read.
void load_stages();

} // namespace lanzette
