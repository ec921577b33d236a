/*
 * Keeps a fixed-size grid of colours in one row-by-row array and saves it as a 24-bit BMP by
 * copying it into an SDL surface. Writes are checked against the edges, and failures in SDL
 * surface as exceptions.
 */
#include "tools/generators/pictures/picture.h"

#include <SDL.h>
#include <memory>
#include <stdexcept>

namespace pictures {

Picture::Picture(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void Picture::set(int x, int y, Rgba c) {
    // Without this check an x just past the right edge would land on the next row, and other
    // strays outside the array.
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[index(x, y)] = c;
}

void save_bmp(const Picture& picture, const std::string& path) {
    // BGR24 is the byte order of a BMP file, so SDL writes the rows as they are.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, picture.width(), picture.height(), 24,
                                       SDL_PIXELFORMAT_BGR24),
        SDL_FreeSurface);
    if (!surface) throw std::runtime_error(SDL_GetError());
    for (int y = 0; y < picture.height(); ++y) {
        // Rows are stepped by pitch, as SDL pads them to four bytes: 17 pixels fill 51 bytes, but
        // the pitch is 52.
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < picture.width(); ++x) {
            Rgba c = picture.at(x, y);
            row[3 * x] = c.b;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.r;
        }
    }
    if (SDL_SaveBMP(surface.get(), path.c_str()) != 0)
        throw std::runtime_error(path + ": " + SDL_GetError());
}

} // namespace pictures
