#pragma once

namespace platform {

// A rectangle of pixels: its top left corner and its size. One without width or height
// is empty.
struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool operator==(const Rect&) const = default;
};

bool empty(const Rect& r);
bool contains(const Rect& r, int x, int y);
// The part that both cover; the empty rectangle at (0, 0) when they do not meet.
Rect intersection(const Rect& a, const Rect& b);
// The smallest rectangle that covers both; an empty one adds nothing.
Rect united(const Rect& a, const Rect& b);

} // namespace platform
