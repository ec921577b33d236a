// The presenting thread's scaled copy: a part of the picture copied unscaled onto the window
// surface and spread there in place gives what a nearest-pixel scaled copy gives, cut off at
// the surface's edges, in every pixel size, and touches no pixel outside where it shows.
#include "platform/desktop/scale_in_place.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using platform::Placement;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

constexpr int PICTURE_W = 13;
constexpr int PICTURE_H = 9;
constexpr Uint32 UNTOUCHED = 0x5A5A5A;

// Every pixel of the picture a colour of its own, as far as the format holds them; in the
// window surface's format, since the pixel sizes are what the test is about, not SDL's
// conversions.
Surface numbered_picture(Uint32 format) {
    Surface p(SDL_CreateRGBSurfaceWithFormat(0, PICTURE_W, PICTURE_H, 32, format));
    for (int y = 0; y < PICTURE_H; ++y)
        for (int x = 0; x < PICTURE_W; ++x) {
            SDL_Rect pixel{x, y, 1, 1};
            SDL_FillRect(p.get(), &pixel, SDL_MapRGB(p->format, 17 * x, 25 * y, 255 - 9 * x - y));
        }
    return p;
}

Uint32 pixel(SDL_Surface* s, int x, int y) {
    const int bytes = s->format->BytesPerPixel;
    const auto* at = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * bytes;
    Uint32 value = 0;
    std::memcpy(&value, at, bytes);
    return value;
}

TEST(ScaleInPlace, GivesTheNearestPixelScaledCopyCutOffAtTheSurfaceAndNothingElse) {
    struct Case {
        const char* what;
        SDL_Rect part;
        Placement at;
        int width, height;
    };
    const Case cases[] = {
        {"scale 1, the whole picture", {0, 0, PICTURE_W, PICTURE_H}, {0, 0, 1}, 13, 9},
        {"scale 1, a part, placed off the corner", {3, 2, 5, 4}, {4, 3, 1}, 20, 15},
        {"scale 2, a part inside", {3, 2, 5, 4}, {10, 6, 2}, 40, 30},
        {"scale 3, the whole picture, filling the surface",
         {0, 0, PICTURE_W, PICTURE_H},
         {0, 0, 3},
         39,
         27},
        {"scale 4, in black bars", {0, 0, PICTURE_W, PICTURE_H}, {7, 5, 4}, 70, 50},
        {"scale 4, cut off at the right and the bottom", {2, 1, 11, 8}, {0, 0, 4}, 41, 29},
        {"scale 3, placed before the surface's corner: parts of squares cut off",
         {0, 0, PICTURE_W, PICTURE_H},
         {-4, -5, 3},
         30,
         20},
        {"scale 2, the bottom right pixel alone", {12, 8, 1, 1}, {1, 1, 2}, 30, 20},
        {"scale 2, wholly outside the surface", {0, 0, 4, 4}, {40, 0, 2}, 30, 20},
    };
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR24, SDL_PIXELFORMAT_RGB565,
                          SDL_PIXELFORMAT_RGB332}) {
        const Surface picture = numbered_picture(format);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + SDL_GetPixelFormatName(format));
            Surface screen(SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, format));
            const Uint32 untouched = SDL_MapRGB(screen->format, (UNTOUCHED >> 16) & 0xFF,
                                                (UNTOUCHED >> 8) & 0xFF, UNTOUCHED & 0xFF);
            SDL_FillRect(screen.get(), nullptr, untouched);

            const platform::ScaledPart part =
                platform::scaled_part(c.part, c.at, c.width, c.height);
            platform::copy_unscaled(picture.get(), screen.get(), part);
            platform::scale_in_place(screen.get(), part);

            const int k = c.at.scale;
            int wrong = 0, shown = 0;
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    const int dx = x - (c.at.x + c.part.x * k);
                    const int dy = y - (c.at.y + c.part.y * k);
                    const bool inside =
                        dx >= 0 && dy >= 0 && dx < c.part.w * k && dy < c.part.h * k;
                    const Uint32 expected =
                        inside ? pixel(picture.get(), c.part.x + dx / k, c.part.y + dy / k)
                               : untouched;
                    if (inside) ++shown;
                    if (pixel(screen.get(), x, y) != expected && wrong++ < 3)
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
                }
            EXPECT_EQ(wrong, 0);
            const SDL_Rect& s = part.shown;
            EXPECT_EQ(s.w * s.h, shown) << "the rectangle to present covers what was drawn";
        }
    }
}

} // namespace
