#include "ui/pictures.h"

#include "app/game_state.h"

namespace lanzette {

std::string picture_path(const std::string& file) {
    return app_path + "pictures/" + file;
}

} // namespace lanzette
