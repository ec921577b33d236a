#include "seam/font.h"

#include "platform/web/page.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace platform {

// A face of the page at one size.
struct Font {
    std::string family;
    double size_px = 0;
};

namespace {

// The page serves the game's two faces under names of its own; any other family gets the
// game's main face, as a desktop's best match would.
std::string page_family(const std::string& family) {
    if (family == "Century Gothic" || family == "URW Gothic") return "URW Gothic";
    return "Lanzette Gothic";
}

// Lines of text: at each line break, and where a line would grow past width, at the last
// space before, or else at the last character that fits.
std::vector<std::string> broken_lines(const Font& font, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string rest = text.substr(start, end - start);
        while (width > 0 && text_width(font, rest) > width) {
            std::size_t cut = 0;
            std::size_t last_space = std::string::npos;
            for (std::size_t i = 0; i < rest.size();) {
                std::size_t next = i + 1;
                while (next < rest.size() &&
                       (static_cast<unsigned char>(rest[next]) & 0xC0) == 0x80)
                    ++next;
                if (text_width(font, rest.substr(0, next)) > width) break;
                if (rest[i] == ' ') last_space = i;
                cut = next;
                i = next;
            }
            if (cut == 0) break; // not even one character fits: it goes on a line alone
            if (last_space != std::string::npos && cut < rest.size()) {
                lines.push_back(rest.substr(0, last_space));
                rest = rest.substr(last_space + 1);
            } else {
                lines.push_back(rest.substr(0, cut));
                rest = rest.substr(cut);
            }
        }
        lines.push_back(rest);
        start = end + 1;
    }
    return lines;
}

Color mixed(Color back, Color fore, int coverage) {
    auto channel = [&](int shift) {
        const int b = (back >> shift) & 0xFF;
        const int f = (fore >> shift) & 0xFF;
        return static_cast<Color>((b + ((f - b) * coverage + 127) / 255) & 0xFF) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// The rows of a line's ink beyond its line height, above and below.
struct Ink {
    int above = 0;
    int below = 0;
};

Ink ink_of(const Font& font, const std::string& line) {
    Ink ink;
    page_text_ink(font.family.c_str(), font.size_px, line.c_str(), &ink.above, &ink.below);
    return ink;
}

// Draws a line of text in fore over what the picture holds, its left edge at x and the top of
// its line height at y, with the ink rows of beyond it.
void draw_line(Picture& picture, const Font& font, const std::string& line, int x, int y,
               const Ink& beyond, Color fore) {
    const int w = text_width(font, line);
    const int h = beyond.above + font_height(font) + beyond.below;
    if (w <= 0 || h <= 0) return;
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(w) * h);
    page_text_mask(font.family.c_str(), font.size_px, line.c_str(), mask.data(), w, h,
                   beyond.above);
    const int top = y - beyond.above;
    for (int row = 0; row < h && top + row < picture.height(); ++row)
        for (int col = 0; col < w && x + col < picture.width(); ++col)
            if (const int a = mask[static_cast<std::size_t>(row) * w + col]; a > 0)
                picture.at(x + col, top + row) = mixed(picture.at(x + col, top + row), fore, a);
}

} // namespace

bool font_covers(const std::string&, const std::string&) {
    // The page starts the program only once both faces have loaded, and they were cut down
    // to the game's characters.
    return true;
}

const Font* font(const std::string& family, double points) {
    static std::map<std::pair<std::string, double>, Font> fonts;
    const std::string face = page_family(family);
    const double size_px = points * 4 / 3;
    return &fonts.try_emplace({face, size_px}, Font{face, size_px}).first->second;
}

int font_height(const Font& font) {
    return page_text_height(font.family.c_str(), font.size_px);
}

int text_width(const Font& font, const std::string& text) {
    return page_text_width(font.family.c_str(), font.size_px, text.c_str());
}

Picture render_text(const Font& font, const std::string& text, Color fore, Color back,
                    int wrap_width, Align align) {
    const std::vector<std::string> lines =
        wrap_width > 0 ? broken_lines(font, text, wrap_width) : std::vector<std::string>{text};
    int width = 0;
    for (const std::string& line : lines)
        width = std::max(width, text_width(font, line));
    if (wrap_width > 0) width = std::min(std::max(width, 1), wrap_width);
    const int line_height = font_height(font);
    if (width <= 0 || line_height <= 0) return {};
    // As SDL_ttf on the desktop: the picture grows to hold the ink that goes beyond the line
    // height, and ink above it moves the lines down.
    Ink beyond;
    for (const std::string& line : lines) {
        const Ink ink = ink_of(font, line);
        beyond.above = std::max(beyond.above, ink.above);
        beyond.below = std::max(beyond.below, ink.below);
    }
    Picture picture(
        width, beyond.above + line_height * static_cast<int>(lines.size()) + beyond.below, back);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int x = align == Align::center ? (width - text_width(font, lines[i])) / 2 : 0;
        draw_line(picture, font, lines[i], x, beyond.above + static_cast<int>(i) * line_height,
                  beyond, fore);
    }
    return picture;
}

} // namespace platform
