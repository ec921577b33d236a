// The program icon: a snowy night, in the sixteen colours of old desktops at the small sizes,
// with the knight of the title at the large ones.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "tools/generators/pictures/drawings.h"

namespace pictures {
namespace {

constexpr Rgba NAVY = rgb(0x000080);
constexpr Rgba BLUE = rgb(0x0000FF);
constexpr Rgba BLACK = rgb(0x000000);
constexpr Rgba WHITE = rgb(0xFFFFFF);
constexpr Rgba SILVER = rgb(0xC0C0C0);
constexpr Rgba GREEN = rgb(0x008000);
constexpr Rgba MAROON = rgb(0x800000);
constexpr Rgba RED = rgb(0xFF0000);
constexpr Rgba YELLOW = rgb(0xFFFF00);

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
            p.set(f.x, f.y, i % 3 == 0 ? SILVER : WHITE);
        }
    }
}

void draw_tree(Picture& p) {
    // Lowest tier first, so each upper tier's skirt lies over the one below.
    constexpr std::array<Tier, 3> tiers = {{{13, 21, 3, 9}, {7, 14, 2, 7}, {1, 8, 0, 5}}};
    for (const Tier& t : tiers) {
        for (int y = t.top; y <= t.bottom; ++y) {
            int hw = t.narrow + (t.wide - t.narrow) * (y - t.top) / (t.bottom - t.top);
            for (int x = TREE_X - hw; x <= TREE_X + hw; ++x) {
                bool shade = x > TREE_X + hw / 2 || (y == t.bottom && (x + y) % 2 == 0);
                p.set(x, y, shade ? BLACK : GREEN);
            }
            // Snow rests on the left slope and on the tips of each tier.
            p.set(TREE_X - hw, y, WHITE);
            if (y == t.bottom - 1 && hw > 2) {
                for (int x = TREE_X - hw + 1; x < TREE_X; x += 2)
                    p.set(x, y, WHITE);
                p.set(TREE_X + hw - 1, y, SILVER);
            }
        }
    }
    for (int y = 22; y <= 27; ++y) {
        p.set(TREE_X - 1, y, MAROON);
        p.set(TREE_X, y, MAROON);
        p.set(TREE_X + 1, y, BLACK);
    }
}

void draw_parcel(Picture& p) {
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

void draw_snow(Picture& p) {
    for (int x = 1; x <= 30; ++x) {
        bool drift = (x / 3) % 2 == 0;
        if (drift) p.set(x, 27, SILVER);
        p.set(x, 28, WHITE);
        p.set(x, 29, x % 5 == 2 ? SILVER : WHITE);
        p.set(x, 30, x % 4 == 1 ? SILVER : WHITE);
    }
}

} // namespace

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

Picture make_clear_icon() {
    Picture p = make_icon();
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (p.at(x, y) == ICON_KEY) p.set(x, y, {0, 0, 0, 0});
    return p;
}

namespace {

// Each pixel of the result is the mean of the picture's pixels that it covers.
Picture shrink(const Picture& picture, int size) {
    const int n = picture.width();
    // In units of 1/(n * size) of the side: output pixel x spans [x n, (x + 1) n) and picture
    // pixel i spans [i size, (i + 1) size). Whole numbers keep the bytes the same on every
    // machine.
    const auto overlap = [&](int out, int in) {
        return std::max(0, std::min((out + 1) * n, (in + 1) * size) - std::max(out * n, in * size));
    };
    Picture p(size, size, {0, 0, 0, 0});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            uint64_t r = 0, g = 0, b = 0, a = 0;
            for (int iy = y * n / size; iy <= ((y + 1) * n - 1) / size; ++iy) {
                for (int ix = x * n / size; ix <= ((x + 1) * n - 1) / size; ++ix) {
                    const uint64_t w = static_cast<uint64_t>(overlap(x, ix)) * overlap(y, iy);
                    const Rgba c = picture.at(ix, iy);
                    // Weighted by alpha too, so the clear corners lend no colour.
                    r += w * c.a * c.r;
                    g += w * c.a * c.g;
                    b += w * c.a * c.b;
                    a += w * c.a;
                }
            }
            if (a == 0) continue;
            const uint64_t area = static_cast<uint64_t>(n) * n;
            const auto mean = [&](uint64_t sum) { return static_cast<uint8_t>((sum + a / 2) / a); };
            p.set(x, y, {mean(r), mean(g), mean(b), static_cast<uint8_t>((a + area / 2) / area)});
        }
    }
    return p;
}

// The large icon is laid out in units of 1/256 of its side.
constexpr double UNITS = 256;
constexpr double CORNER_RADIUS = 24;
constexpr double RIM = 4;
constexpr double HORIZON = 204;
constexpr double KNIGHT_TOP = 22;
constexpr double KNIGHT_HEIGHT = 214;
constexpr double KNIGHT_LEFT = 56;

// How far inside the rounded square a point is; negative outside.
double depth_inside(double x, double y) {
    const double cx = std::clamp(x, CORNER_RADIUS, UNITS - CORNER_RADIUS);
    const double cy = std::clamp(y, CORNER_RADIUS, UNITS - CORNER_RADIUS);
    return CORNER_RADIUS - std::hypot(x - cx, y - cy);
}

Rgba blend(Rgba from, Rgba to, double f) {
    const auto mix = [f](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(std::lround(a + (b - a) * std::clamp(f, 0.0, 1.0)));
    };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), 255};
}

// The snow's upper edge: two drifts, high on the left, low on the right.
double snow_line(double x) {
    const auto drift = [x](double centre, double width, double height) {
        const double d = (x - centre) / width;
        return height * std::exp(-d * d);
    };
    return HORIZON - drift(44, 40, 14) - drift(220, 44, 9);
}

// Where the scene's units fall in a picture: unit pixels each, shifted by offset pixels.
struct View {
    double unit, offset;
    View(int size, double zoom) : unit(size / UNITS * zoom), offset(size * (1 - zoom) / 2) {}
    double pixels(double units) const { return offset + units * unit; }
    double units(int pixel) const { return (pixel + 0.5 - offset) / unit; }
};

Rgba night_at(double x, double y) {
    constexpr Rgba SKY_TOP = rgb(0x000048);
    constexpr Rgba SKY_LOW = rgb(0x1C3CD8);
    constexpr Rgba SNOW = rgb(0xFFFFFF);
    constexpr Rgba SNOW_SHADE = rgb(0xB8C4E4);
    const double edge = snow_line(x);
    if (y < edge) return blend(SKY_TOP, SKY_LOW, y / HORIZON);
    // The snow is lit from the upper left, shaded under its crest and round the knight's feet.
    const double fx = (x - 128) / 70, fy = (y - 238) / 9;
    if (fx * fx + fy * fy <= 1) return SNOW_SHADE;
    return blend(SNOW, SNOW_SHADE, (y - edge < 6 ? 0.5 : 0.0) + x / UNITS * 0.3);
}

void draw_large_flakes(Picture& p, const View& view) {
    struct Flake {
        double x, y, radius;
    };
    constexpr std::array<Flake, 18> flakes = {{{26, 30, 5},
                                               {70, 18, 3},
                                               {118, 12, 2.5},
                                               {200, 24, 5},
                                               {232, 56, 3},
                                               {20, 84, 3},
                                               {46, 132, 4},
                                               {16, 168, 2.5},
                                               {218, 110, 4.5},
                                               {240, 150, 3},
                                               {196, 170, 2.5},
                                               {88, 64, 2.5},
                                               {184, 74, 3},
                                               {60, 100, 2},
                                               {236, 200, 2.5},
                                               {152, 40, 2},
                                               {30, 200, 2},
                                               {210, 140, 2}}};
    for (const Flake& f : flakes) {
        const double radius = f.radius * view.unit;
        const int reach = static_cast<int>(std::ceil(radius));
        const int cx = static_cast<int>(view.pixels(f.x)), cy = static_cast<int>(view.pixels(f.y));
        for (int y = cy - reach; y <= cy + reach; ++y)
            for (int x = cx - reach; x <= cx + reach; ++x)
                if (std::hypot(x - cx, y - cy) <= radius)
                    p.set(x, y, f.radius > 3.5 ? rgb(0xFFFFFF) : rgb(0xD8E0F8));
    }
}

} // namespace

Picture make_night(int size, double zoom) {
    const View view(size, zoom);
    Picture p(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            p.set(x, y, night_at(view.units(x), view.units(y)));
    draw_large_flakes(p, view);
    return p;
}

void draw_icon_knight(Picture& p, double zoom) {
    const View view(p.width(), zoom);
    draw_whole_knight(p, static_cast<int>(std::lround(view.pixels(KNIGHT_LEFT))),
                      static_cast<int>(std::lround(view.pixels(KNIGHT_TOP))),
                      static_cast<int>(std::lround(KNIGHT_HEIGHT * view.unit)));
}

Picture make_knight_icon(int size) {
    Picture p = make_night(size, 1);
    draw_icon_knight(p, 1);
    // The rim and the rounded corners go over everything, as the small icon's do.
    const double unit = size / UNITS;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double depth = depth_inside((x + 0.5) / unit, (y + 0.5) / unit);
            if (depth < 0)
                p.set(x, y, {0, 0, 0, 0});
            else if (depth < RIM)
                p.set(x, y, rgb(0x000080));
        }
    }
    return p;
}

Picture make_icon_at(int size) {
    // Four by four pixels drawn for each pixel shown smooth the large icon's edges.
    constexpr int LARGE = 64;
    constexpr int SAMPLES = 4;
    if (size >= LARGE) return shrink(make_knight_icon(size * SAMPLES), size);
    return shrink(make_clear_icon(), size);
}

Picture make_maskable_icon_at(int size) {
    constexpr int SAMPLES = 4;
    Picture p = make_night(size * SAMPLES, MASKABLE_ZOOM);
    draw_icon_knight(p, MASKABLE_ZOOM);
    return shrink(p, size);
}

} // namespace pictures
