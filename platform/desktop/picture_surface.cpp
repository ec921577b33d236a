/*
 * Lays SDL surfaces over the pixels of pictures, so that SDL's blits convert other formats
 * straight into a picture.
 */
#include "platform/desktop/picture_surface.h"

namespace platform {

SurfacePtr surface_of(Picture& picture) {
    if (picture.empty()) return nullptr;
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(
        picture.data(), picture.width(), picture.height(), 32,
        picture.width() * static_cast<int>(sizeof(Color)), SDL_PIXELFORMAT_RGB888));
}

SurfacePtr surface_of(const Picture& picture) {
    // The cast only serves to reuse the other overload; nothing is written here.
    return surface_of(const_cast<Picture&>(picture));
}

Picture picture_of(SDL_Surface* surface) {
    Picture picture(surface->w, surface->h);
    SurfacePtr view = surface_of(picture);
    // An empty picture has no view, so the blit is skipped and the picture comes back empty.
    if (view) SDL_BlitSurface(surface, nullptr, view.get(), nullptr);
    clear_unused_byte(picture);
    return picture;
}

void clear_unused_byte(Picture& picture) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.at(x, y) &= 0xFFFFFF;
}

} // namespace platform
