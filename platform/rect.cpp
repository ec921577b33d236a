/*
 * Rectangle arithmetic with right and bottom edges exclusive, so that rectangles which merely
 * touch share no pixel.
 */
#include "platform/rect.h"

#include <algorithm>

namespace platform {

bool empty(const Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

bool contains(const Rect& r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

Rect intersection(const Rect& a, const Rect& b) {
    if (empty(a) || empty(b)) return Rect{};
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w);
    const int bottom = std::min(a.y + a.h, b.y + b.h);
    if (right <= left || bottom <= top) return Rect{};
    return Rect{left, top, right - left, bottom - top};
}

Rect united(const Rect& a, const Rect& b) {
    // An empty rectangle must not count, or its corner would stretch the result.
    if (empty(a)) return b;
    if (empty(b)) return a;
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    // Spans 2 to 5 and 8 to 12 unite to 12 - 2 = 10 pixels, the gap included.
    return Rect{left, top, std::max(a.x + a.w, b.x + b.w) - left,
                std::max(a.y + a.h, b.y + b.h) - top};
}

} // namespace platform
