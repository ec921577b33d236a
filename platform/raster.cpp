/*
 * Copies pixels between the images of two surfaces; the plain copy is a stretch whose two sizes
 * are equal. The destination is clipped once before the loops, the source tested as they run, so
 * that places without a source pixel keep their old colour.
 */
#include "platform/raster.h"

#include <algorithm>
#include <cstdint>

namespace platform {

void bit_blt(Surface& dst, int x, int y, int width, int height, const Surface& src, int src_x,
             int src_y) {
    stretch_blt(dst, x, y, width, height, src, src_x, src_y, width, height);
}

void stretch_blt(Surface& dst, int x, int y, int width, int height, const Surface& src, int src_x,
                 int src_y, int src_width, int src_height) {
    Picture& to = dst.image();
    const Picture& from = src.image();
    if (to.empty() || from.empty() || width <= 0 || height <= 0 || src_width <= 0 ||
        src_height <= 0)
        return;
    // Clip to the destination first, in 64 bits, so that no far-off place overflows.
    int64_t first_i = std::max<int64_t>(0, -int64_t{x});
    // With x = -5, width = 20 and a destination 10 wide, i runs from 5 to 14 and fills columns 0
    // to 9.
    int64_t last_i = std::min<int64_t>(width, int64_t{to.width()} - x);
    int64_t first_j = std::max<int64_t>(0, -int64_t{y});
    int64_t last_j = std::min<int64_t>(height, int64_t{to.height()} - y);
    for (int64_t j = first_j; j < last_j; ++j) {
        int64_t sy = src_y + j * src_height / height;
        if (sy < 0 || sy >= from.height()) continue;
        for (int64_t i = first_i; i < last_i; ++i) {
            // Shrinking 10 source pixels to 4 takes those at offsets 0, 2, 5 and 7.
            int64_t sx = src_x + i * src_width / width;
            if (sx < 0 || sx >= from.width()) continue;
            to.at(static_cast<int>(x + i), static_cast<int>(y + j)) =
                from.at(static_cast<int>(sx), static_cast<int>(sy));
        }
    }
}

} // namespace platform
