/*
 * Builds picture paths by plain joining, so app_path must already end with a separator.
 */
#include "ui/pictures.h"

#include "state/game_state.h"

namespace lanzette {

std::string picture_path(const std::string& file) {
    return app_path + "pictures/" + file;
}

} // namespace lanzette
