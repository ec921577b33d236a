#pragma once

#include <string>

namespace lanzette {

// The folder of the stage file, the pictures and the sound folder: the program's own folder,
// or the way from_program from it ("../share/games/lanzette/") where the program's installed
// layout keeps them apart. The program's main says which.
std::string data_folder(const std::string& from_program = {});

} // namespace lanzette
