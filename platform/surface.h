#pragma once

#include "platform/color.h"
#include "platform/control.h"
#include "platform/picture.h"

#include <string>

namespace platform {

// A picture surface: it keeps its own image, also while hidden, and blits to and
// from it work at any time. The screen shows the image when it is refreshed or moved.
class Surface : public Control {
  public:
    explicit Surface(Color back_color = 0x000000) : back_color_(back_color) {}

    // Loads a picture (BMP); the surface fits its size to it. False if it cannot be read.
    bool load_picture(const std::string& path);

    // Empty until the surface first has a size.
    Picture& image() { return image_; }
    const Picture& image() const { return image_; }
    Color pixel(int x, int y) const;
    void fill(Color color);

  protected:
    void resized() override;
    void paint_self(Picture& target, const Rect& at, const Rect& clip) const override;

  private:
    Color back_color_;
    Picture image_;
};

// Whether a picture file can be read as a surface's picture.
bool picture_readable(const std::string& path);

} // namespace platform
