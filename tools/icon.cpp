// The program icon: a snowy night, in the sixteen colours of old desktops.
#include <algorithm>
#include <array>
#include <cstdint>

#include "tools/drawings.h"

namespace pictures {
namespace {

constexpr Rgba NAVY = rgb(0x000080);
constexpr Rgba BLUE = rgb(0x0000FF);
constexpr Rgba BLACK = rgb(0x000000);
constexpr Rgba WHITE = rgb(0xFFFFFF);
constexpr Rgba SILVER = rgb(0xC0C0C0);
constexpr Rgba GREY = rgb(0x808080);
constexpr Rgba GREEN = rgb(0x008000);
constexpr Rgba MAROON = rgb(0x800000);
constexpr Rgba RED = rgb(0xFF0000);
constexpr Rgba YELLOW = rgb(0xFFFF00);

// The column of the trunk, about which the tiers are centred. The widest tier reaches 9 to each
// side, columns 12 to 30, and so stays clear of the frame at 31.
constexpr int TREE_X = 21;

struct Tier {
    int top, bottom, narrow, wide; // rows, and half widths at those rows
};

void draw_flakes(Picture& p) {
    struct Flake {
        int x, y;
        bool big;
    };
    constexpr std::array<Flake, 14> flakes = {{{3, 3, true},
                                               {9, 2, false},
                                               {14, 6, true},
                                               {6, 9, false},
                                               {2, 13, false},
                                               {9, 13, true},
                                               {4, 17, false},
                                               {13, 10, false},
                                               {27, 3, true},
                                               {16, 2, false},
                                               {29, 9, false},
                                               {12, 17, false},
                                               {29, 14, false},
                                               {26, 8, false}}};
    for (int i = 0; i < static_cast<int>(flakes.size()); ++i) {
        const Flake& f = flakes[i];
        if (f.big) {
            for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                p.set(f.x + dx, f.y + dy, SILVER);
            p.set(f.x, f.y, WHITE);
        } else {
            // The shade depends on the position in the table, so reordering the flakes changes
            // which of the small ones are silver.
            p.set(f.x, f.y, i % 3 == 0 ? SILVER : WHITE);
        }
    }
}

void draw_tree(Picture& p) {
    // Lowest tier first, so each upper tier's skirt lies over the one below.
    constexpr std::array<Tier, 3> tiers = {{{13, 21, 3, 9}, {7, 14, 2, 7}, {1, 8, 0, 5}}};
    for (const Tier& t : tiers) {
        for (int y = t.top; y <= t.bottom; ++y) {
            // The half width grows evenly from narrow to wide in whole numbers: in the middle
            // tier, row 10 gives 2 + 5 * 3 / 7 = 4. A tier's bottom must lie below its top, or
            // this divides by zero.
            int hw = t.narrow + (t.wide - t.narrow) * (y - t.top) / (t.bottom - t.top);
            for (int x = TREE_X - hw; x <= TREE_X + hw; ++x) {
                // Light comes from the left, so the outer half of the right side is black: with hw
                // = 4, from column 24 on. On the bottom row every other pixel is black as well,
                // which frays the skirt.
                bool shade = x > TREE_X + hw / 2 || (y == t.bottom && (x + y) % 2 == 0);
                p.set(x, y, shade ? BLACK : GREEN);
            }
            // Snow rests on the left slope and on the tips of each tier.
            p.set(TREE_X - hw, y, WHITE);
            // One row above the skirt, snow lies on every second pixel left of the trunk: with hw
            // = 8, columns 14, 16, 18 and 20.
            if (y == t.bottom - 1 && hw > 2) {
                for (int x = TREE_X - hw + 1; x < TREE_X; x += 2)
                    p.set(x, y, WHITE);
                p.set(TREE_X + hw - 1, y, SILVER);
            }
        }
    }
    // Starts right under the lowest tier, which ends at row 21.
    for (int y = 22; y <= 27; ++y) {
        p.set(TREE_X - 1, y, MAROON);
        p.set(TREE_X, y, MAROON);
        p.set(TREE_X + 1, y, BLACK);
    }
}

void draw_parcel(Picture& p) {
    // The right and bottom edges are darker, which gives the box some depth. The ribbon is painted
    // after it, along the middle column and the middle row, and so crosses those edges.
    for (int y = 21; y <= 27; ++y)
        for (int x = 3; x <= 11; ++x)
            p.set(x, y, x == 11 || y == 27 ? MAROON : RED);
    for (int y = 21; y <= 27; ++y)
        p.set(7, y, YELLOW);
    for (int x = 3; x <= 11; ++x)
        p.set(x, 24, YELLOW);
    // The bow: two loops and a knot.
    for (auto [x, y] : {std::pair{4, 19},
                        {5, 18},
                        {6, 19},
                        {5, 20},
                        {8, 19},
                        {9, 18},
                        {10, 19},
                        {9, 20},
                        {7, 20},
                        {6, 20},
                        {8, 20}})
        p.set(x, y, YELLOW);
}

// Must come after the tree and the parcel: the drifts on row 27 cover parts of their lowest row,
// so both seem to stand in the snow.
void draw_snow(Picture& p) {
    for (int x = 1; x <= 30; ++x) {
        // Drifts come in runs of three columns with gaps of three, such as 6 to 8 and 12 to 14.
        bool drift = (x / 3) % 2 == 0;
        if (drift) p.set(x, 27, SILVER);
        p.set(x, 28, WHITE);
        p.set(x, 29, x % 5 == 2 ? SILVER : WHITE);
        p.set(x, 30, x % 4 == 1 ? SILVER : WHITE);
    }
}

} // namespace

// Paints from back to front, then lays the frame over the scene. The corners come last, since the
// frame covers them too.
Picture make_icon() {
    Picture p(32, 32, BLUE);
    draw_flakes(p);
    draw_tree(p);
    draw_parcel(p);
    draw_snow(p);
    for (int i = 0; i < 32; ++i) {
        p.set(i, 0, NAVY);
        p.set(0, i, NAVY);
        p.set(31, i, NAVY);
        p.set(i, 31, BLACK);
    }
    // Rounded corners, three pixels each, left transparent.
    for (int cx : {0, 31})
        for (int cy : {0, 31})
            for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}})
                p.set(cx == 0 ? dx : 31 - dx, cy == 0 ? dy : 31 - dy, ICON_KEY);
    return p;
}

// Pixels are matched by colour alone, so anything drawn in ICON_KEY elsewhere in the icon would
// turn clear too.
Picture make_clear_icon() {
    Picture p = make_icon();
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (p.at(x, y) == ICON_KEY) p.set(x, y, {0, 0, 0, 0});
    return p;
}

// Scales by averaging area: each output pixel is the mean of the icon pixels it covers, weighted
// by how much of each it covers. The same loop serves for enlarging and for shrinking.
Picture make_icon_at(int size) {
    const Picture icon = make_clear_icon();
    const int n = icon.width();
    // In units of 1/(n * size) of the icon's side: output pixel x spans [x n, (x + 1) n) and
    // icon pixel i spans [i size, (i + 1) size). Whole numbers keep the bytes the same on
    // every machine.
    const auto overlap = [&](int out, int in) {
        // At size 48, output pixel 1 spans [32, 64) and icon pixels 0 and 1 span [0, 48) and [48,
        // 96), so each contributes 16.
        return std::max(0, std::min((out + 1) * n, (in + 1) * size) - std::max(out * n, in * size));
    };
    Picture p(size, size, {0, 0, 0, 0});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            uint64_t r = 0, g = 0, b = 0, a = 0;
            // The - 1 turns the open end of the span into the last pixel touched. Without it the
            // last output row would read past the icon's edge, which at() does not check.
            for (int iy = y * n / size; iy <= ((y + 1) * n - 1) / size; ++iy) {
                for (int ix = x * n / size; ix <= ((x + 1) * n - 1) / size; ++ix) {
                    const uint64_t w = static_cast<uint64_t>(overlap(x, ix)) * overlap(y, iy);
                    const Rgba c = icon.at(ix, iy);
                    // Weighted by alpha too, so the clear corners lend no colour.
                    r += w * c.a * c.r;
                    g += w * c.a * c.g;
                    b += w * c.a * c.b;
                    a += w * c.a;
                }
            }
            // Nothing but clear pixels here: p is already clear, and mean() would divide by zero.
            if (a == 0) continue;
            // The weights of one output pixel add up to n * n, or 1024 for the 32-pixel icon.
            const uint64_t area = static_cast<uint64_t>(n) * n;
            // Colours are divided by the alpha sum and alpha by the area, both rounded to nearest.
            // A pixel half white and half clear has a = 512 * 255, so it stays pure white with
            // alpha (130560 + 512) / 1024 = 128.
            const auto mean = [&](uint64_t sum) { return static_cast<uint8_t>((sum + a / 2) / a); };
            p.set(x, y, {mean(r), mean(g), mean(b), static_cast<uint8_t>((a + area / 2) / area)});
        }
    }
    return p;
}

} // namespace pictures
