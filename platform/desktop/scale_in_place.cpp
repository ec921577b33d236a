#include "platform/desktop/scale_in_place.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace platform {

namespace {

// Spreads the first pixels of a row over width pixels, pixel d taking source pixel
// (cut + d) / scale. From the right: a source pixel is read before anything is written
// over it, since none goes further left than it stands.
template <int Bytes> void widen_row(Uint8* row, int width, int cut, int scale) {
    int d = width - 1;
    for (int s = (cut + d) / scale; s >= 0; --s) {
        Uint8 pixel[Bytes];
        std::memcpy(pixel, row + s * Bytes, Bytes);
        for (const int first = std::max(0, s * scale - cut); d >= first; --d)
            std::memcpy(row + d * Bytes, pixel, Bytes);
    }
}

// The rows likewise, from the bottom: each source row is widened on the first row of its
// square, which lies at or below it, then copied down the square.
template <int Bytes> void scale_rows(SDL_Surface* surface, const ScaledPart& part) {
    const SDL_Rect& to = part.shown;
    const int scale = part.scale;
    Uint8* corner = static_cast<Uint8*>(surface->pixels) + std::ptrdiff_t(to.y) * surface->pitch +
                    std::ptrdiff_t(to.x) * Bytes;
    auto row = [&](int r) { return corner + std::ptrdiff_t(r) * surface->pitch; };
    int last = to.h - 1;
    for (int s = (part.cut_y + last) / scale; s >= 0; --s) {
        const int first = std::max(0, s * scale - part.cut_y);
        if (first != s) std::memcpy(row(first), row(s), std::size_t(part.source.w) * Bytes);
        widen_row<Bytes>(row(first), to.w, part.cut_x, scale);
        for (int r = first + 1; r <= last; ++r)
            std::memcpy(row(r), row(first), std::size_t(to.w) * Bytes);
        last = first - 1;
    }
}

} // namespace

ScaledPart scaled_part(const SDL_Rect& part, const Placement& at, int width, int height) {
    ScaledPart p;
    const int k = p.scale = at.scale;
    const SDL_Rect whole{at.x + part.x * k, at.y + part.y * k, part.w * k, part.h * k};
    const SDL_Rect surface{0, 0, width, height};
    if (!SDL_IntersectRect(&whole, &surface, &p.shown)) {
        p.shown = SDL_Rect{};
        return p;
    }
    const int off_x = p.shown.x - whole.x;
    const int off_y = p.shown.y - whole.y;
    p.cut_x = off_x % k;
    p.cut_y = off_y % k;
    p.source = SDL_Rect{part.x + off_x / k, part.y + off_y / k,
                        (off_x + p.shown.w - 1) / k - off_x / k + 1,
                        (off_y + p.shown.h - 1) / k - off_y / k + 1};
    return p;
}

void copy_unscaled(SDL_Surface* picture, SDL_Surface* surface, const ScaledPart& part) {
    if (part.shown.w <= 0) return;
    SDL_Rect source = part.source;
    SDL_Rect to{part.shown.x, part.shown.y, source.w, source.h};
    SDL_BlitSurface(picture, &source, surface, &to);
}

void scale_in_place(SDL_Surface* surface, const ScaledPart& part) {
    if (part.scale == 1 || part.shown.w <= 0) return;
    SDL_LockSurface(surface);
    switch (surface->format->BytesPerPixel) {
    case 1:
        scale_rows<1>(surface, part);
        break;
    case 2:
        scale_rows<2>(surface, part);
        break;
    case 3:
        scale_rows<3>(surface, part);
        break;
    default:
        scale_rows<4>(surface, part);
        break;
    }
    SDL_UnlockSurface(surface);
}

} // namespace platform
