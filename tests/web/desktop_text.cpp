// A line of text as the desktop's label draws it (platform/desktop/font.cpp on SDL_ttf), for
// game_test.py to hold the page's lines against:
//
//   desktop_text FAMILY POINTS RRGGBB TEXT > line.ppm
//
// Writes the picture that render_text gives, TEXT in the colour on black, as a binary PPM
// (P6); exits 1 when no font can be found.
#include "seam/font.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: desktop_text FAMILY POINTS RRGGBB TEXT\n");
        return 2;
    }
    const platform::Font* font = platform::font(argv[1], std::strtod(argv[2], nullptr));
    if (!font) return 1;
    const auto colour = static_cast<platform::Color>(std::strtoul(argv[3], nullptr, 16));
    const platform::Picture line = platform::render_text(*font, argv[4], colour, 0x000000);
    std::printf("P6\n%d %d\n255\n", line.width(), line.height());
    for (int y = 0; y < line.height(); ++y)
        for (int x = 0; x < line.width(); ++x) {
            const platform::Color c = line.at(x, y);
            std::putchar(static_cast<int>((c >> 16) & 0xFF));
            std::putchar(static_cast<int>((c >> 8) & 0xFF));
            std::putchar(static_cast<int>(c & 0xFF));
        }
    return 0;
}
