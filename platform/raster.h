#pragma once

#include "platform/surface.h"

namespace platform {

// Plain source copies between the images of two surfaces, in pixels. Whatever falls
// outside either image is cut off; that is no error.
void bit_blt(Surface& dst, int x, int y, int width, int height, const Surface& src, int src_x,
             int src_y);

// Scales by nearest-pixel sampling: destination pixel i takes source pixel i * sw / dw,
// so a shrink drops the last rows and columns of each run.
void stretch_blt(Surface& dst, int x, int y, int width, int height, const Surface& src, int src_x,
                 int src_y, int src_width, int src_height);

} // namespace platform
