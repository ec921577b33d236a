#include "app/data_folder.h"

#include "platform/program.h"

#include <filesystem>

namespace lanzette {

std::string data_folder() {
#ifdef LANZETTE_DATA_FROM_PROGRAM
    // Installed as the system lays out games, the data lies apart from the program, at a
    // fixed way from it, so any install prefix works.
    return std::filesystem::path(platform::program_folder() + LANZETTE_DATA_FROM_PROGRAM)
        .lexically_normal()
        .string();
#else
    return platform::program_folder();
#endif
}

} // namespace lanzette
