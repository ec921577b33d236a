#include "app/data_folder.h"

#include "seam/program.h"

#include <filesystem>

namespace lanzette {

std::string data_folder(const std::string& from_program) {
    if (from_program.empty()) return platform::program_folder();
    // A fixed way from the program, so any install prefix works.
    return std::filesystem::path(platform::program_folder() + from_program)
        .lexically_normal()
        .string();
}

} // namespace lanzette
