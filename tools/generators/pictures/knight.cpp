// The knight on the title: pieces are filled as shapes, then each is shaded as a rounded
// plate lit from the upper left, so the armour reads at this small size.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

#include "tools/generators/pictures/drawings.h"

namespace pictures {
namespace {

// The knight is drawn in units of the title's pixels: 60 wide, 96 from the top of the title to
// his soles; the lance's tip rises 1.5 above that top.
constexpr int WIDTH = 60;
constexpr int HEIGHT = 96;
constexpr double TIP = -2;

// Where the knight lands: a canvas of width x height pixels with its top left corner at
// (left, top) of the picture, showing the units from (0, from_y) on at scale pixels each.
struct Frame {
    int left, top, width, height;
    double scale, from_y;
};

enum Material { NONE, STEEL, BRIGHT, CLOTH, RED, WOOD, LEATHER, GOLD, SLIT };

// Colours from shadow to full light, and the colour of a shine.
struct Ramp {
    std::array<uint32_t, 4> stops;
    uint32_t shine;
};

Ramp ramp_of(Material m) {
    switch (m) {
    case STEEL:
        return {{0x07080C, 0x1A1F29, 0x384252, 0x6C7890}, 0xC8D4E8};
    case BRIGHT:
        return {{0x20242C, 0x50586A, 0x98A4B8, 0xD8E0EC}, 0xFFFFFF};
    case CLOTH:
        return {{0x24201C, 0x5E584E, 0x968E80, 0xC4BCAC}, 0xDCD6CA};
    case RED:
        return {{0x300404, 0x7A0C0C, 0xB81818, 0xE03A2A}, 0xF07060};
    case WOOD:
        return {{0x1E120A, 0x4A2E18, 0x7A5030, 0xA87448}, 0xC89468};
    case LEATHER:
        return {{0x0C0806, 0x22160E, 0x3A281A, 0x56402C}, 0x7A6048};
    case GOLD:
        return {{0x3A2A08, 0x7A5A14, 0xC09A30, 0xF0D070}, 0xFFF0B0};
    default:
        return {{0x000000, 0x000000, 0x050505, 0x0A0A0A}, 0x000000};
    }
}

using Shape = std::function<bool(double, double)>;

struct Point {
    double x, y;
};

Shape polygon(std::initializer_list<Point> list) {
    std::vector<Point> pts(list);
    return [pts](double x, double y) {
        bool inside = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            if ((pts[i].y > y) != (pts[j].y > y) &&
                x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                inside = !inside;
        }
        return inside;
    };
}

Shape ellipse(double cx, double cy, double rx, double ry) {
    return [=](double x, double y) {
        double dx = (x - cx) / rx;
        double dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    };
}

// Pixels x0..x1, y0..y1 inclusive.
Shape box(int x0, int y0, int x1, int y1) {
    return [=](double x, double y) { return x > x0 && x < x1 + 1 && y > y0 && y < y1 + 1; };
}

// A rounded limb from a to b.
Shape limb(Point a, Point b, double radius) {
    return [=](double x, double y) {
        double vx = b.x - a.x, vy = b.y - a.y;
        double t = std::clamp(((x - a.x) * vx + (y - a.y) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
        double dx = x - (a.x + t * vx), dy = y - (a.y + t * vy);
        return dx * dx + dy * dy <= radius * radius;
    };
}

class Sculpt {
  public:
    explicit Sculpt(const Frame& frame)
        : frame_(frame), group_(area(), 0), material_(area(), NONE), tone_(area(), 1) {}

    // A new piece, over everything drawn before it.
    int piece(Material m, const Shape& shape) {
        ++groups_;
        for_each(shape, [&](size_t i) {
            group_[i] = groups_;
            material_[i] = m;
            tone_[i] = 1;
        });
        return groups_;
    }
    // Recolours a piece where the shape covers it, keeping its shading.
    void paint(int group, Material m, const Shape& shape) {
        for_each(shape, [&](size_t i) {
            if (group_[i] == group) material_[i] = m;
        });
    }
    // Darkens (below 1) or lightens a piece's pixels: grooves and ridges in the plate.
    void tone(int group, double factor, const Shape& shape) {
        for_each(shape, [&](size_t i) {
            if (group_[i] == group) tone_[i] *= factor;
        });
    }

    void render(Picture& picture) const {
        for (int y = 0; y < frame_.height; ++y)
            for (int x = 0; x < frame_.width; ++x)
                if (group_[at(x, y)] != 0)
                    picture.set(frame_.left + x, frame_.top + y, shade(x, y));
    }

  private:
    size_t area() const { return static_cast<size_t>(frame_.width) * frame_.height; }
    size_t at(int x, int y) const { return static_cast<size_t>(y) * frame_.width + x; }
    int group(int x, int y) const {
        return x < 0 || y < 0 || x >= frame_.width || y >= frame_.height ? 0 : group_[at(x, y)];
    }

    // Each pixel takes the piece that covers its centre.
    template <typename F> void for_each(const Shape& shape, F f) {
        for (int y = 0; y < frame_.height; ++y)
            for (int x = 0; x < frame_.width; ++x)
                if (shape((x + 0.5) / frame_.scale, (y + 0.5) / frame_.scale + frame_.from_y))
                    f(at(x, y));
    }

    // Where the pixel sits across its piece, -1 at one side to 1 at the other.
    double across(int x, int y, int dx, int dy) const {
        int g = group(x, y);
        int lo = 0, hi = 0;
        while (group(x + dx * (lo - 1), y + dy * (lo - 1)) == g)
            --lo;
        while (group(x + dx * (hi + 1), y + dy * (hi + 1)) == g)
            ++hi;
        return (0.5 - lo) / (hi - lo + 1) * 2 - 1;
    }

    Rgba shade(int x, int y) const {
        size_t i = at(x, y);
        Material m = material_[i];
        if (m == SLIT) return rgb(0x040404);
        double nx = across(x, y, 1, 0);
        double ny = across(x, y, 0, 1) * 0.5;
        double nz = std::sqrt(std::max(0.05, 1 - nx * nx - ny * ny));
        double len = std::sqrt(nx * nx + ny * ny + nz * nz);
        nx /= len, ny /= len, nz /= len;
        const double lx = -0.55, ly = -0.45, lz = 0.70; // toward the light
        double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
        double hx = lx, hy = ly, hz = lz + 1;
        double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
        double gleam = std::pow(std::max(0.0, (nx * hx + ny * hy + nz * hz) / hl), 24);

        double s = 0.1 + 0.9 * diffuse;
        int g = group_[i];
        for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, -1}})
            if (group(x + dx, y + dy) != g) s *= group(x + dx, y + dy) == 0 ? 0.6 : 0.75;
        s = std::clamp(s * tone_[i], 0.0, 1.0);

        Ramp r = ramp_of(m);
        double pos = s * 3;
        int k = std::min(2, static_cast<int>(pos));
        double f = pos - k;
        Rgba a = rgb(r.stops[k]), b = rgb(r.stops[k + 1]), sh = rgb(r.shine);
        auto mix = [&](uint8_t ca, uint8_t cb, uint8_t cs) {
            double v = ca + (cb - ca) * f;
            v += (cs - v) * gleam * tone_[i] * 0.9;
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
        };
        return {mix(a.r, b.r, sh.r), mix(a.g, b.g, sh.g), mix(a.b, b.b, sh.b), 255};
    }

    Frame frame_;
    int groups_ = 0;
    std::vector<int> group_;
    std::vector<Material> material_;
    std::vector<double> tone_;
};

void lance(Sculpt& s) {
    int pennant = s.piece(RED, polygon({{48, 13}, {59.5, 14}, {55, 18.5}, {59.5, 23}, {48, 22}}));
    s.paint(pennant, CLOTH, box(48, 17, 59, 18));
    s.piece(WOOD, box(44, 12, 47, 95));
    s.piece(BRIGHT, polygon({{46, -1.5}, {49.6, 7}, {48, 11}, {44, 11}, {42.4, 7}}));
    s.piece(STEEL, box(43, 11, 48, 12));
}

void legs(Sculpt& s) {
    for (bool right : {false, true}) {
        auto mx = [&](double x) { return right ? 49 - x : x; };
        s.piece(STEEL, polygon({{mx(15.5), 58}, {mx(23.5), 58}, {mx(23), 74}, {mx(16.5), 74}}));
        int greave =
            s.piece(STEEL, polygon({{mx(16.5), 78}, {mx(23), 78}, {mx(22.5), 90}, {mx(17.5), 90}}));
        s.tone(greave, 1.3, box(right ? 29 : 19, 79, right ? 29 : 19, 89));
        s.piece(STEEL, ellipse(mx(19.8), 76.5, 4.2, 3.2));
        int foot = s.piece(STEEL, polygon({{mx(16.5), 89},
                                           {mx(23), 89},
                                           {mx(23.5), 96},
                                           {mx(11), 96},
                                           {mx(12), 93.5},
                                           {mx(15.5), 91.5}}));
        s.tone(foot, 0.55, box(0, 92, WIDTH - 1, 92));
    }
}

void body(Sculpt& s) {
    int skirt = s.piece(CLOTH, polygon({{15, 52}, {34, 52}, {36, 65}, {13, 65}}));
    s.tone(skirt, 0.45, box(24, 57, 24, 64));
    s.paint(skirt, RED, box(0, 63, WIDTH - 1, 64));
    int chest =
        s.piece(CLOTH, polygon({{16, 25}, {33, 25}, {35, 34}, {34, 52}, {15, 52}, {14, 34}}));
    s.paint(chest, RED, box(23, 27, 26, 51));
    s.paint(chest, RED, box(16, 33, 33, 36));
    int belt = s.piece(LEATHER, box(14, 51, 35, 53));
    s.paint(belt, GOLD, box(23, 51, 26, 53));
    // A sheathed sword, his hand on its pommel.
    s.piece(LEATHER, limb({12, 69}, {9.5, 88}, 2.2));
    s.piece(BRIGHT, ellipse(9.5, 88.5, 2.0, 1.8));
    s.piece(GOLD, box(7, 67, 16, 68));
}

void arms(Sculpt& s) {
    // His right arm hangs at his side.
    s.piece(STEEL, limb({12, 32}, {11, 45}, 3.3));
    s.piece(STEEL, limb({11, 48}, {12, 59}, 3.0));
    s.piece(STEEL, ellipse(11, 46.5, 3.8, 3.0));
    s.piece(STEEL, polygon({{8, 59}, {15.5, 59}, {15, 62}, {9, 62}}));
    int hand = s.piece(STEEL, ellipse(12, 64.5, 3.2, 3.6));
    s.tone(hand, 0.6, box(0, 65, WIDTH - 1, 65));
    // His left arm holds the lance.
    s.piece(STEEL, limb({37, 32}, {38.5, 43}, 3.3));
    s.piece(STEEL, limb({38.5, 45.5}, {43, 45.5}, 3.0));
    s.piece(STEEL, ellipse(38.5, 44.5, 3.8, 3.0));
    // The fist closes round the shaft: knuckles toward us, fingers in ridges.
    int grip = s.piece(
        STEEL,
        polygon({{41, 42.5}, {48.5, 41.5}, {49.6, 43.5}, {49.6, 48.5}, {42, 49.5}, {40.8, 47}}));
    s.tone(grip, 0.55, box(44, 44, 49, 44));
    s.tone(grip, 0.55, box(44, 46, 49, 46));
    // Pauldrons: a lame under each round cap.
    s.piece(STEEL, ellipse(11.5, 34.5, 5.5, 3.0));
    s.piece(STEEL, ellipse(12.5, 29.5, 6.5, 5.0));
    s.piece(STEEL, ellipse(37.5, 34.5, 5.5, 3.0));
    s.piece(STEEL, ellipse(36.5, 29.5, 6.5, 5.0));
}

void head(Sculpt& s) {
    s.piece(STEEL, polygon({{19, 21}, {30, 21}, {32, 26}, {17, 26}}));
    int helm = s.piece(STEEL, polygon({{18, 8},
                                       {19.5, 5.5},
                                       {29.5, 5.5},
                                       {31, 8},
                                       {31, 21},
                                       {29.5, 23},
                                       {19.5, 23},
                                       {18, 21}}));
    s.tone(helm, 0.6, box(18, 8, 31, 8));
    s.paint(helm, SLIT, box(19, 12, 30, 13));
    s.paint(helm, RED, box(24, 15, 25, 22));
    s.paint(helm, RED, box(20, 17, 29, 18));
    for (int x : {21, 28})
        for (int y : {20, 22})
            s.paint(helm, SLIT, box(x, y, x, y));
}

void sculpt_knight(Picture& picture, const Frame& frame) {
    Sculpt s(frame);
    lance(s);
    legs(s);
    body(s);
    arms(s);
    head(s);
    s.render(picture);
}

} // namespace

void draw_knight(Picture& picture) {
    sculpt_knight(picture, {0, 0, WIDTH, HEIGHT, 1, 0});
}

void draw_whole_knight(Picture& picture, int left, int top, int height) {
    const double scale = height / (HEIGHT - TIP);
    sculpt_knight(picture,
                  {left, top, static_cast<int>(std::ceil(WIDTH * scale)), height, scale, TIP});
}

} // namespace pictures
