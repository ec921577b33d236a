// The title's lettering: each line is rendered large with SDL_ttf, then area-sampled into
// its box, and laid over a blurred copy of itself as a glow.
#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/generators/pictures/drawings.h"

namespace pictures {
namespace {

// Text is rendered far larger than its boxes, which are 14 and 26 rows high, so fit averages many
// samples into each output pixel.
constexpr int RENDER_POINTS = 240;
constexpr Rgba INK = rgb(0xE8F0FF);

// A grey mask, 0 to 1 a pixel.
struct Mask {
    // Rows are stored one after another from the top. The call operator does no bounds check,
    // while at gives 0 outside the mask, which blur relies on at the borders.
    int width = 0;
    int height = 0;
    std::vector<double> v;
    double& operator()(int x, int y) { return v[static_cast<size_t>(y) * width + x]; }
    double at(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0
                                                           : v[static_cast<size_t>(y) * width + x];
    }
};

struct Line {
    const char* text;
    const char* font;   // a fontconfig pattern
    int x0, y0, x1, y1; // the box, inclusive
};

// The family must be the one asked for: a stand-in font would change the pictures.
std::string font_file(const std::string& pattern) {
    // Both substitutions have to run on the pattern before FcFontMatch, which returns the nearest
    // font it has rather than failing on an unknown name. That is why the family is compared
    // afterwards.
    FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    FcConfigSubstitute(nullptr, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result;
    FcPattern* got = FcFontMatch(nullptr, want, &result);
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    std::string path;
    // A pattern such as "URW Gothic:style=Demi" passes when the matched family is a prefix of it,
    // so patterns must begin with the family name. The strings belong to got, so the path is
    // copied before got is destroyed.
    if (got && FcPatternGetString(got, FC_FAMILY, 0, &family) == FcResultMatch &&
        FcPatternGetString(got, FC_FILE, 0, &file) == FcResultMatch &&
        pattern.starts_with(reinterpret_cast<const char*>(family)))
        path = reinterpret_cast<const char*>(file);
    if (got) FcPatternDestroy(got);
    FcPatternDestroy(want);
    // An empty path stands for each way of failing: no match, a missing property or another
    // family.
    if (path.empty()) throw std::runtime_error("font not found (fonts-urw-base35): " + pattern);
    return path;
}

Mask render_text(const Line& line) {
    // The font and surfaces are released when this function returns, which puts their release
    // before the TTF_Quit in draw_lettering.
    std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font(
        TTF_OpenFont(font_file(line.font).c_str(), RENDER_POINTS), TTF_CloseFont);
    if (!font) throw std::runtime_error(TTF_GetError());
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> glyphs(
        TTF_RenderUTF8_Blended(font.get(), line.text, {255, 255, 255, 255}), SDL_FreeSurface);
    if (!glyphs) throw std::runtime_error(TTF_GetError());
    // Converting to a known 32-bit format puts alpha in the top byte, where the shift by 24 below
    // finds the coverage.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> argb(
        SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    Mask m{argb->w, argb->h, std::vector<double>(static_cast<size_t>(argb->w) * argb->h)};
    for (int y = 0; y < m.height; ++y) {
        // The pitch is in bytes and may include padding, so the row is located before casting to
        // 32-bit pixels.
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(argb->pixels) +
                                                      y * argb->pitch);
        for (int x = 0; x < m.width; ++x)
            m(x, y) = (row[x] >> 24) / 255.0;
    }
    return m;
}

// The mean of a row of samples over [a, b).
double integrate(const std::vector<double>& row, double a, double b) {
    // Sample k covers [k, k + 1) and counts by its overlap: for a = 1.5 and b = 4, samples 1, 2
    // and 3 weigh 0.5, 1 and 1, divided by 2.5. Samples outside the row count as zero, and b must
    // exceed a.
    double sum = 0;
    for (int k = static_cast<int>(std::floor(a)); k < std::ceil(b); ++k)
        if (k >= 0 && k < static_cast<int>(row.size()))
            sum += row[k] * (std::min(b, k + 1.0) - std::max(a, static_cast<double>(k)));
    return sum / (b - a);
}

// Scales the inked area of a mask into the line's box, centred, keeping its shape.
Mask fit(const Mask& big, const Line& line, int width, int height) {
    // The bounds start inverted, so the first inked pixel sets all four.
    int left = big.width, right = -1, top = big.height, bottom = -1;
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x)
            if (big.at(x, y) > 0) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    double ink_w = right - left + 1, ink_h = bottom - top + 1;
    double box_w = line.x1 - line.x0 + 1, box_h = line.y1 - line.y0 + 1;
    // The tighter direction decides. Ink of 1460 by 100 in a box of 146 by 14 gives 0.1 and 0.14;
    // at 0.1 it is 10 rows high, leaving 2 free above and below.
    double scale = std::min(box_w / ink_w, box_h / ink_h);
    double ox = line.x0 + (box_w - ink_w * scale) / 2;
    double oy = line.y0 + (box_h - ink_h * scale) / 2;

    // Across first, then down.
    std::vector<std::vector<double>> rows(big.height, std::vector<double>(width));
    for (int y = 0; y < big.height; ++y) {
        std::vector<double> src(big.v.begin() + static_cast<long>(y) * big.width,
                                big.v.begin() + static_cast<long>(y + 1) * big.width);
        // Each output column is mapped back to the span of source columns it covers, 10 wide at a
        // scale of 0.1.
        for (int x = 0; x < width; ++x)
            rows[y][x] = integrate(src, left + (x - ox) / scale, left + (x + 1 - ox) / scale);
    }
    // The result has the picture's size, not the box's, so the caller can merge lines index by
    // index.
    Mask out{width, height, std::vector<double>(static_cast<size_t>(width) * height)};
    for (int x = 0; x < width; ++x) {
        std::vector<double> column(big.height);
        for (int y = 0; y < big.height; ++y)
            column[y] = rows[y][x];
        for (int y = 0; y < height; ++y)
            out(x, y) = integrate(column, top + (y - oy) / scale, top + (y + 1 - oy) / scale);
    }
    return out;
}

// Three box blurs: close to a Gaussian.
Mask blur(Mask m, int radius) {
    for (int pass = 0; pass < 3; ++pass)
        for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}}) {
            // Sums read the untouched m and go into a copy; writing in place would feed blurred
            // values into their neighbours.
            Mask next = m;
            for (int y = 0; y < m.height; ++y)
                for (int x = 0; x < m.width; ++x) {
                    double sum = 0;
                    for (int k = -radius; k <= radius; ++k)
                        sum += m.at(x + k * dx, y + k * dy);
                    // The divisor stays the same at the borders, so the glow fades there.
                    next(x, y) = sum / (2 * radius + 1);
                }
            m = std::move(next);
        }
    return m;
}

uint8_t over(uint8_t base, uint8_t top, double alpha) {
    return static_cast<uint8_t>(std::lround(base + (top - base) * std::clamp(alpha, 0.0, 1.0)));
}

} // namespace

void draw_lettering(Picture& picture) {
    const Line lines[] = {{"A Lonely Holy Night", "URW Gothic:style=Demi", 100, 25, 245, 38},
                          {"LANZETTE", "URW Bookman:style=Demi", 80, 63, 250, 88}};
    // Must precede render_text, which opens fonts.
    if (TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
    Mask text{picture.width(), picture.height(),
              std::vector<double>(static_cast<size_t>(picture.width()) * picture.height())};
    for (const Line& line : lines) {
        Mask m = fit(render_text(line), line, picture.width(), picture.height());
        // Taking the maximum keeps overlapping coverage within 1.
        for (size_t i = 0; i < m.v.size(); ++i)
            text.v[i] = std::max(text.v[i], m.v[i]);
    }
    TTF_Quit();
    FcFini(); // frees fontconfig's caches, so a sanitized build sees no leak
    Mask glow = blur(text, 2);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // The glow goes on first, lifting the picture toward white by at most 0.9, then the
            // ink covers it: where t is 1 the pixel is exactly INK.
            Rgba c = picture.at(x, y);
            double g = glow.at(x, y) * 0.9;
            c = {over(c.r, 255, g), over(c.g, 255, g), over(c.b, 255, g), 255};
            double t = text.at(x, y);
            picture.set(x, y, {over(c.r, INK.r, t), over(c.g, INK.g, t), over(c.b, INK.b, t), 255});
        }
}

} // namespace pictures
