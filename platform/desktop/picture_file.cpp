/*
 * Loads a BMP file into a Picture of its own, or nullopt when loading fails.
 */
#include "seam/picture_file.h"

#include "platform/desktop/picture_surface.h"

namespace platform {

std::optional<Picture> read_picture(const std::string& path) {
    SurfacePtr loaded(SDL_LoadBMP(path.c_str()));
    if (!loaded) return std::nullopt;
    return picture_of(loaded.get());
}

} // namespace platform
