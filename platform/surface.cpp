/*
 * Keeps a surface's pixels in one picture: loading replaces it, resizing rebuilds it and painting
 * copies from it. Until there are pixels, the ground colour stands in for them.
 */
#include "platform/surface.h"

#include "seam/picture_file.h"

#include <algorithm>
#include <optional>

namespace platform {

bool Surface::load_picture(const std::string& path) {
    std::optional<Picture> loaded = read_picture(path);
    if (!loaded) return false;
    // The image goes in before the size is set, so that resized() finds both equal and leaves it
    // as loaded.
    image_ = std::move(*loaded);
    set_size(image_.width(), image_.height());
    return true;
}

bool picture_readable(const std::string& path) {
    return read_picture(path).has_value();
}

Color Surface::pixel(int x, int y) const {
    if (image_.empty() || x < 0 || y < 0 || x >= image_.width() || y >= image_.height())
        return back_color_;
    return image_.at(x, y);
}

void Surface::fill(Color color) {
    if (image_.empty()) resized();
    platform::fill(image_, Rect{0, 0, image_.width(), image_.height()}, color);
}

// A resized surface keeps what it held where it still fits; new parts get the ground colour.
void Surface::resized() {
    if (!image_.empty() && image_.width() == width() && image_.height() == height()) return;
    // At least 1 x 1, so that fill() has pixels even at width 0.
    Picture grown(std::max(width(), 1), std::max(height(), 1), back_color_);
    copy(grown, 0, 0, image_, Rect{0, 0, image_.width(), image_.height()});
    image_ = std::move(grown);
}

void Surface::paint_self(Picture& target, const Rect& at, const Rect& clip) const {
    if (image_.empty()) {
        platform::fill(target, clip, back_color_);
        return;
    }
    // clip is in the target's coordinates: with at.x 10, clip.x 30 reads from image column 20.
    copy(target, clip.x, clip.y, image_, Rect{clip.x - at.x, clip.y - at.y, clip.w, clip.h});
}

} // namespace platform
