#pragma once

#include "platform/color.h"
#include "platform/rect.h"

#include <vector>

namespace platform {

// A picture in memory: width x height pixels, each a colour 0xRRGGBB, row after row from
// the top. Surfaces keep their images in pictures, labels their texts, windows what they
// show; a front end only brings pictures to the screen and makes them from files and text.
class Picture {
  public:
    // Without pixels: empty.
    Picture() = default;
    Picture(int width, int height, Color ground = 0x000000);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    // The pixel at (x, y), which must lie in the picture.
    Color& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    Color at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    // Row y, which must lie in the picture; the rows follow each other without gaps.
    Color* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const Color* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    Color* data() { return pixels_.data(); }
    const Color* data() const { return pixels_.data(); }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
};

// Fills the part of rect that lies in the picture.
void fill(Picture& picture, const Rect& rect, Color color);

// Copies the part of from to the place (x, y) of to, cut off wherever either picture ends,
// as a plain blit is.
void copy(Picture& to, int x, int y, const Picture& from, const Rect& part);

} // namespace platform
