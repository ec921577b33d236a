#include "platform/label.h"

#include <utility>

namespace platform {

Label::Label(Color fore, Color back, Align align, std::string family, double points)
    : fore_(fore), back_(back), align_(align), family_(std::move(family)), points_(points) {}

Label::~Label() { SDL_FreeSurface(text_); }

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

void Label::resized() { stale_ = true; }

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
    set_width(w);
    set_height(h);
    if (align_ == Align::center) set_left((centre2 - w) / 2);
}

void Label::render() const {
    if (!stale_) return;
    SDL_FreeSurface(text_);
    text_ = nullptr;
    stale_ = false;
    TTF_Font* f = font(family_, points_);
    if (!f || caption_.empty()) return;
    SDL_Color color{red_of(fore_), green_of(fore_), blue_of(fore_), 255};
    int w = 0;
    TTF_SizeUTF8(f, caption_.c_str(), &w, nullptr);
    if (word_wrap_ && w > width() && width() > 0) {
        TTF_SetFontWrappedAlign(f, align_ == Align::center ? TTF_WRAPPED_ALIGN_CENTER
                                                           : TTF_WRAPPED_ALIGN_LEFT);
        text_ = TTF_RenderUTF8_Blended_Wrapped(f, caption_.c_str(), color,
                                               static_cast<Uint32>(width()));
    } else {
        text_ = TTF_RenderUTF8_Blended(f, caption_.c_str(), color);
    }
}

void Label::paint_self(SDL_Surface* target, const SDL_Rect& at, const SDL_Rect& clip) const {
    SDL_Rect ground = clip;
    SDL_FillRect(target, &ground,
                 SDL_MapRGB(target->format, red_of(back_), green_of(back_), blue_of(back_)));
    render();
    if (!text_) return;
    int x = at.x;
    if (align_ == Align::center) x += (at.w - text_->w) / 2;
    SDL_Rect place{x, at.y, text_->w, text_->h};
    SDL_Rect shown{};
    if (!SDL_IntersectRect(&place, &clip, &shown)) return;
    SDL_Rect src{shown.x - place.x, shown.y - place.y, shown.w, shown.h};
    SDL_BlitSurface(text_, &src, target, &shown);
}

} // namespace platform
