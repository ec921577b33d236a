#include "platform/label.h"

#include <utility>

namespace platform {

Label::Label(Color fore, Color back, Align align, std::string family, double points)
    : fore_(fore), back_(back), align_(align), family_(std::move(family)), points_(points) {}

Label::~Label() {
    SDL_FreeSurface(text_);
}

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
    TTF_Font* f = font(family_, points_);
    int w = 0;
    int h = 0;
    if (f) {
        h = TTF_FontHeight(f);
        if (!caption_.empty()) TTF_SizeUTF8(f, caption_.c_str(), &w, nullptr);
    }
    int centre2 = 2 * left() + width();
    set_size(w, h);
    if (align_ == Align::center) set_left((centre2 - w) / 2);
}

// The label's whole box, text on its ground, made once per change so that painting is a
// plain copy.
void Label::render() const {
    if (!stale_) return;
    SDL_FreeSurface(text_);
    text_ = nullptr;
    stale_ = false;
    if (width() <= 0 || height() <= 0) return;
    text_ = SDL_CreateRGBSurfaceWithFormat(0, width(), height(), 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(text_, nullptr,
                 SDL_MapRGB(text_->format, red_of(back_), green_of(back_), blue_of(back_)));
    TTF_Font* f = font(family_, points_);
    if (!f || caption_.empty()) return;
    SDL_Color color{red_of(fore_), green_of(fore_), blue_of(fore_), 255};
    int w = 0;
    TTF_SizeUTF8(f, caption_.c_str(), &w, nullptr);
    SDL_Surface* text = nullptr;
    if (word_wrap_ && w > width()) {
        TTF_SetFontWrappedAlign(f, align_ == Align::center ? TTF_WRAPPED_ALIGN_CENTER
                                                           : TTF_WRAPPED_ALIGN_LEFT);
        text = TTF_RenderUTF8_Blended_Wrapped(f, caption_.c_str(), color,
                                              static_cast<Uint32>(width()));
    } else {
        text = TTF_RenderUTF8_Blended(f, caption_.c_str(), color);
    }
    if (!text) return;
    SDL_Rect place{align_ == Align::center ? (width() - text->w) / 2 : 0, 0, text->w, text->h};
    SDL_BlitSurface(text, nullptr, text_, &place);
    SDL_FreeSurface(text);
}

void Label::paint_self(SDL_Surface* target, const SDL_Rect& at, const SDL_Rect& clip) const {
    render();
    SDL_Rect dst = clip;
    if (!text_) {
        SDL_FillRect(target, &dst,
                     SDL_MapRGB(target->format, red_of(back_), green_of(back_), blue_of(back_)));
        return;
    }
    SDL_Rect src{clip.x - at.x, clip.y - at.y, clip.w, clip.h};
    SDL_BlitSurface(text_, &src, target, &dst);
}

} // namespace platform
