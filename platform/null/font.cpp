#include "seam/font.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace platform {

// No face is drawn: a line is a row of cells, a full one for each character beyond ASCII
// (the game's Japanese) and a half one for each ASCII character, at 96 pixels to the inch.
struct Font {
    int height = 0;
};

namespace {

int cells_width(const Font& font, const std::string& text) {
    int half_cells = 0;
    for (unsigned char byte : text) {
        if (byte < 0x80)
            half_cells += 1;
        else if (byte >= 0xC0) // the lead byte of a character beyond ASCII
            half_cells += 2;
    }
    return (half_cells * font.height + 1) / 2;
}

} // namespace

const Font* font(const std::string& family, double points) {
    static std::map<std::pair<std::string, double>, Font> fonts;
    Font& kept = fonts[{family, points}];
    kept.height = std::max(1, static_cast<int>(std::lround(points * 96 / 72)));
    return &kept;
}

int font_height(const Font& font) {
    return font.height;
}

int text_width(const Font& font, const std::string& text) {
    return cells_width(font, text);
}

Picture render_text(const Font& font, const std::string& text, Color, Color back, int wrap_width,
                    Align) {
    const int width = cells_width(font, text);
    if (wrap_width <= 0 || width <= wrap_width)
        return Picture(std::max(1, width), font.height, back);
    const int lines = (width + wrap_width - 1) / wrap_width;
    return Picture(wrap_width, lines * font.height, back);
}

bool font_covers(const std::string&, const std::string&) {
    return true;
}

} // namespace platform
