/*
 * Both drawing functions cut their rectangle to the pictures first and then write whole row spans,
 * since row() checks no bounds.
 */
#include "platform/picture.h"

#include <algorithm>

namespace platform {

Picture::Picture(int width, int height, Color ground) {
    // A size without area leaves width and height both 0, so that the stored size still agrees
    // with the empty pixels.
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * height, ground);
}

void fill(Picture& picture, const Rect& rect, Color color) {
    const Rect r = intersection(rect, Rect{0, 0, picture.width(), picture.height()});
    for (int y = r.y; y < r.y + r.h; ++y)
        std::fill_n(picture.row(y) + r.x, r.w, color);
}

void copy(Picture& to, int x, int y, const Picture& from, const Rect& part) {
    int from_x = part.x;
    int from_y = part.y;
    int w = part.w;
    int h = part.h;
    // First to the source, moving the destination along, then to the destination.
    if (from_x < 0) {
        // from_x is negative here: with part.x = -3 and part.w = 10, w drops to 7, x moves 3 to
        // the right and from_x becomes 0.
        w += from_x;
        x -= from_x;
        from_x = 0;
    }
    if (from_y < 0) {
        h += from_y;
        y -= from_y;
        from_y = 0;
    }
    w = std::min(w, from.width() - from_x);
    h = std::min(h, from.height() - from_y);
    if (x < 0) {
        w += x;
        from_x -= x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        from_y -= y;
        y = 0;
    }
    w = std::min(w, to.width() - x);
    h = std::min(h, to.height() - y);
    if (w <= 0 || h <= 0) return;
    for (int row = 0; row < h; ++row)
        std::copy_n(from.row(from_y + row) + from_x, w, to.row(y + row) + x);
}

} // namespace platform
