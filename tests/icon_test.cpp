#include "tools/drawings.h"

#include <gtest/gtest.h>

namespace {

using pictures::make_clear_icon;
using pictures::make_icon_at;
using pictures::Picture;
using pictures::Rgba;

long total_alpha(const Picture& p) {
    long sum = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            sum += p.at(x, y).a;
    return sum;
}

TEST(Icon, LargerSizesRepeatEachPixel) {
    const Picture icon = make_clear_icon();
    for (int size : {32, 64, 128, 256}) {
        const Picture p = make_icon_at(size);
        ASSERT_EQ(p.width(), size);
        ASSERT_EQ(p.height(), size);
        const int scale = size / 32;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_EQ(p.at(x, y), icon.at(x / scale, y / scale))
                    << size << " at (" << x << "," << y << ")";
    }
}

TEST(Icon, SixteenIsTheMeanOfEachTwoByTwo) {
    const Picture icon = make_clear_icon();
    const Picture p = make_icon_at(16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            int a = 0, r = 0, g = 0, b = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const Rgba c = icon.at(2 * x + dx, 2 * y + dy);
                    a += c.a;
                    r += c.a * c.r;
                    g += c.a * c.g;
                    b += c.a * c.b;
                }
            const Rgba got = p.at(x, y);
            EXPECT_EQ(got.a, (a + 2) / 4) << "at (" << x << "," << y << ")";
            if (a == 0) continue;
            EXPECT_EQ(got.r, (2 * r + a) / (2 * a)) << "at (" << x << "," << y << ")";
            EXPECT_EQ(got.g, (2 * g + a) / (2 * a)) << "at (" << x << "," << y << ")";
            EXPECT_EQ(got.b, (2 * b + a) / (2 * a)) << "at (" << x << "," << y << ")";
        }
    }
}

// Every size covers as much of its square as the icon does, up to rounding, and keeps the
// corners clear.
TEST(Icon, EverySizeKeepsTheIconsCoverAndClearCorners) {
    const double icon_cover = total_alpha(make_clear_icon()) / (32.0 * 32.0 * 255.0);
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const Picture p = make_icon_at(size);
        const double cover = total_alpha(p) / (double(size) * size * 255.0);
        EXPECT_NEAR(cover, icon_cover, 0.5 / 255.0) << size;
        for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_LT(p.at(x, y).a, 128) << size << " at (" << x << "," << y << ")";
        EXPECT_EQ(p.at(size / 2, size / 2).a, 255) << size;
    }
}

} // namespace
