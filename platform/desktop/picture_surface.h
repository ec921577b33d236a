#pragma once

#include "platform/picture.h"

#include <SDL.h>

#include <memory>

namespace platform {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// An SDL surface in SDL's RGB888 over the pixels of a picture: a blit onto the one draws on
// the other, with no copy. It must not outlive the picture, and one over a const picture
// is only read. Null for an empty picture.
SurfacePtr surface_of(Picture& picture);
SurfacePtr surface_of(const Picture& picture);

// A copy of an opaque SDL surface of any format.
Picture picture_of(SDL_Surface* surface);

// SDL's blits leave alpha in the unused byte of RGB888; a picture's pixels have none.
void clear_unused_byte(Picture& picture);

} // namespace platform
