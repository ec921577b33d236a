/*
 * Keeps a label's text as a ready picture that is made only when painting needs it. Setters mark
 * it stale and ask for a refresh; those that change the text's size call fit first. render then
 * rebuilds it at the box's size, and paint_self copies the part inside the clip.
 */
#include "platform/label.h"

#include <utility>

namespace platform {

Label::Label(Color fore, Color back, Align align, std::string family, double points)
    : fore_(fore), back_(back), align_(align), family_(std::move(family)), points_(points) {}

void Label::set_caption(const std::string& caption) {
    caption_ = caption;
    stale_ = true;
    fit();
    refresh();
}

void Label::set_font_size(double points) {
    points_ = points;
    stale_ = true;
    fit();
    refresh();
}

void Label::set_fore_color(Color color) {
    fore_ = color;
    stale_ = true;
    refresh();
}

void Label::set_alignment(Align align) {
    align_ = align;
    stale_ = true;
    refresh();
}

void Label::resized() {
    stale_ = true;
}

void Label::fit() {
    if (!auto_size_) return;
    const Font* f = font(family_, points_);
    int w = 0;
    int h = 0;
    if (f) {
        h = font_height(*f);
        if (!caption_.empty()) w = text_width(*f, caption_);
    }
    // Twice the centre, taken before the size changes, avoids halves: left 10 and width 21 give
    // 41, so a new width of 30 puts left at 5.
    int centre2 = 2 * left() + width();
    set_size(w, h);
    if (align_ == Align::center) set_left((centre2 - w) / 2);
}

// The label's whole box, text on its ground, made once per change so that painting is a
// plain copy.
void Label::render() const {
    if (!stale_) return;
    text_ = Picture();
    // Cleared before the early returns, so an empty box or missing font is not tried again at each
    // paint.
    stale_ = false;
    if (width() <= 0 || height() <= 0) return;
    text_ = Picture(width(), height(), back_);
    const Font* f = font(family_, points_);
    if (!f || caption_.empty()) return;
    // Text that fits the box is not wrapped.
    const int wrap_width = word_wrap_ && text_width(*f, caption_) > width() ? width() : 0;
    const Picture text = render_text(*f, caption_, fore_, back_, wrap_width, align_);
    if (text.empty()) return;
    copy(text_, align_ == Align::center ? (width() - text.width()) / 2 : 0, 0, text,
         Rect{0, 0, text.width(), text.height()});
}

void Label::paint_self(Picture& target, const Rect& at, const Rect& clip) const {
    render();
    if (text_.empty()) {
        fill(target, clip, back_);
        return;
    }
    // From target to label coordinates: a clip at x 50 in a label at 40 reads from column 10.
    copy(target, clip.x, clip.y, text_, Rect{clip.x - at.x, clip.y - at.y, clip.w, clip.h});
}

} // namespace platform
