#pragma once

#include <string>

namespace lanzette {

// The folder of the stage file, the pictures and the sound folder: the program's own
// folder, unless the build was made for an installed layout that keeps them elsewhere.
std::string data_folder();

} // namespace lanzette
