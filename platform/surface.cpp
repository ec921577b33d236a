#include "platform/surface.h"

namespace platform {

namespace {

SDL_Surface* new_image(int width, int height, Color color) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
        0, width > 0 ? width : 1, height > 0 ? height : 1, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, red_of(color), green_of(color), blue_of(color)));
    return s;
}

} // namespace

Surface::~Surface() {
    SDL_FreeSurface(image_);
}

bool Surface::load_picture(const std::string& path) {
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    if (!loaded) return false;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (!converted) return false;
    SDL_FreeSurface(image_);
    image_ = converted;
    set_size(converted->w, converted->h);
    return true;
}

bool picture_readable(const std::string& path) {
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    SDL_FreeSurface(loaded);
    return loaded != nullptr;
}

Color Surface::pixel(int x, int y) const {
    if (!image_ || x < 0 || y < 0 || x >= image_->w || y >= image_->h) return back_color_;
    auto* row = static_cast<const uint8_t*>(image_->pixels) + y * image_->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
}

void Surface::fill(Color color) {
    if (!image_) resized();
    SDL_FillRect(image_, nullptr,
                 SDL_MapRGB(image_->format, red_of(color), green_of(color), blue_of(color)));
}

// A resized surface keeps what it held where it still fits; new parts get the ground colour.
void Surface::resized() {
    if (image_ && image_->w == width() && image_->h == height()) return;
    SDL_Surface* grown = new_image(width(), height(), back_color_);
    if (image_) SDL_BlitSurface(image_, nullptr, grown, nullptr);
    SDL_FreeSurface(image_);
    image_ = grown;
}

void Surface::paint_self(SDL_Surface* target, const SDL_Rect& at, const SDL_Rect& clip) const {
    SDL_Rect dst = clip;
    if (!image_) {
        SDL_FillRect(target, &dst,
                     SDL_MapRGB(target->format, red_of(back_color_), green_of(back_color_),
                                blue_of(back_color_)));
        return;
    }
    SDL_Rect src{clip.x - at.x, clip.y - at.y, clip.w, clip.h};
    SDL_BlitSurface(image_, &src, target, &dst);
}

} // namespace platform
