// The three board tiles, 17 by 17: every pixel is chosen by hand.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/generators/pictures/drawings.h"

namespace pictures {
namespace {

using Palette = std::map<char, Rgba>;

// Each string is one row; a palette letter per pixel.
Picture from_rows(const std::vector<std::string>& rows, const Palette& palette) {
    // The first row sets the width, so there must be at least one row and none may be shorter than
    // the first. A letter missing from the palette makes at() throw.
    Picture p(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            p.set(x, y, palette.at(rows[y][x]));
    return p;
}

} // namespace

// Paints a square ring on black: the frame runs from 2 to 14 on both axes, which leaves a
// two-pixel black margin around it and a 7 by 7 black hole (5 to 11) in the middle. Both helpers
// include their end points, and later calls paint over earlier ones.
Picture make_wall() {
    Picture p(17, 17);
    auto row = [&](int y, int x0, int x1, uint32_t c) {
        for (int x = x0; x <= x1; ++x)
            p.set(x, y, rgb(c));
    };
    auto column = [&](int x, int y0, int y1, uint32_t c) {
        for (int y = y0; y <= y1; ++y)
            p.set(x, y, rgb(c));
    };
    // Outer edge: lit from the top left.
    row(2, 2, 14, 0xC0C0C0);
    // The corners come after the row, which has already covered them in its own colour.
    p.set(2, 2, rgb(0xA8A8A8));
    p.set(14, 2, rgb(0xA8A8A8));
    column(2, 3, 13, 0xE0E0E0);
    column(14, 3, 13, 0xE0E0E0);
    row(14, 2, 14, 0x202020);
    p.set(2, 14, rgb(0x1C1C1C));
    p.set(14, 14, rgb(0x1C1C1C));
    // Light band.
    row(3, 4, 13, 0xFFFFFF);
    p.set(3, 3, rgb(0xECECEC));
    // Stops at 11 because the two white rows below also fill column 13.
    column(13, 4, 11, 0xFFFFFF);
    column(3, 4, 12, 0xE0E0E0);
    row(12, 4, 13, 0xFFFFFF);
    row(13, 3, 13, 0xFFFFFF);
    // Inner rim: the hole's shadowed sides.
    row(4, 5, 11, 0x616161);
    p.set(4, 4, rgb(0xB0B0B0));
    p.set(12, 4, rgb(0x9D9D9D));
    column(12, 5, 11, 0x616161);
    column(4, 5, 11, 0x7F7F7F);
    return p;
}

// Builds the star from rows of nine letters, each unfolded to seventeen, so an edit to the left
// side shows on the right as well.
Picture make_star() {
    const Palette palette = {{'.', rgb(0x000000)}, {'W', rgb(0xFFFFFF)}, {'e', rgb(0x616161)},
                             {'c', rgb(0xC0C0C0)}, {'m', rgb(0x6C6C6C)}, {'d', rgb(0x444444)},
                             {'k', rgb(0x202020)}, {'h', rgb(0xA3A3A3)}, {'l', rgb(0x888888)},
                             {'x', rgb(0x242424)}, {'z', rgb(0x080808)}};
    // The left half and the middle column; the right half mirrors it.
    const std::vector<std::string_view> half = {
        "........k", "........m", ".......dW", ".......mW", ".......cW", "......mWW",
        "eeeeeeeWW", "dcWWWWWWW", "..dcWWWhx", "...mWWWlz", "....cWWWW", "....mWWWW",
        "...mWWWWc", "...cWWWd.", "..mWWWm..", "..cWm....", "........."};
    std::vector<std::string> rows;
    for (std::string_view h : half) {
        std::string r(h);
        // Appends the row backwards without its last letter, so the middle column is not doubled:
        // 9 + 8 = 17. For example "dcWWWWWWW" becomes dc, thirteen W and cd.
        r.append(h.rbegin() + 1, h.rend());
        rows.push_back(r);
    }
    return from_rows(rows, palette);
}

// A red blob of 9 by 9 pixels, in rows and columns 4 to 12, so it sits centred with four black
// pixels on each side. The digits are the darker reds that break up its rim, and the few r pixels
// are barely darker than R.
Picture make_splash() {
    const Palette palette = {{'.', rgb(0x000000)}, {'R', rgb(0xD90000)}, {'r', rgb(0xD60000)},
                             {'1', rgb(0x550000)}, {'2', rgb(0x800000)}, {'3', rgb(0xA00000)},
                             {'4', rgb(0xC80000)}};
    return from_rows({".................", ".................", ".................",
                      ".................", ".......241.......", ".....2143431.....",
                      "....4RRRRRRR3....", "....2RRRrRRR4....", "....4RRRRRRR1....",
                      "....3RRrRRRR4....", "....1RRRRRrR3....", ".....3244412.....",
                      ".......412.......", ".................", ".................",
                      ".................", "................."},
                     palette);
}

} // namespace pictures
