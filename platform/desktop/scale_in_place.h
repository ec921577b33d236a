#pragma once

#include "platform/view_scale.h"

#include <SDL.h>

namespace platform {

// A part of a logical picture shown at a whole scale in a window surface, in two steps, so
// that the picture is read only briefly and no scaled copy needs memory of its own: the
// part's pixels that show are copied unscaled to the top left corner of where they show,
// then spread over it in place, each to a square of scale x scale pixels. What falls
// outside the surface is cut off, as a scaled blit cuts it off.
struct ScaledPart {
    SDL_Rect source{}; // the pixels of the picture that show, at least partly
    SDL_Rect shown{};  // where they show in the surface; empty when nothing shows
    // Pixels of source's first column and row that are cut off on the left and at the top.
    int cut_x = 0;
    int cut_y = 0;
    int scale = 1;
};

// Where part of the picture at placement goes in a surface of width x height.
ScaledPart scaled_part(const SDL_Rect& part, const Placement& at, int width, int height);

// The first step: copies the part's source from the picture to the shown corner.
void copy_unscaled(SDL_Surface* picture, SDL_Surface* surface, const ScaledPart& part);

// The second step, on the surface alone.
void scale_in_place(SDL_Surface* surface, const ScaledPart& part);

} // namespace platform
