#include "tools/generators/pictures/drawings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using pictures::make_clear_icon;
using pictures::make_icon_at;
using pictures::make_maskable_icon_at;
using pictures::make_night;
using pictures::MASKABLE_ZOOM;
using pictures::Picture;
using pictures::Rgba;

long total_alpha(const Picture& p) {
    long sum = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            sum += p.at(x, y).a;
    return sum;
}

TEST(Icon, ThirtyTwoIsTheIconItself) {
    const Picture icon = make_clear_icon();
    const Picture p = make_icon_at(32);
    ASSERT_EQ(p.width(), 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(p.at(x, y), icon.at(x, y)) << "at (" << x << "," << y << ")";
}

// The large sizes are drawn at their own size: their edges fall anywhere, not only where the
// 32-pixel icon's pixels meet, as they would in the small icon scaled up.
TEST(Icon, LargeSizesHaveDetailFinerThanTheSmallIconsPixels) {
    for (int size : {64, 128, 192, 256, 512}) {
        const Picture p = make_icon_at(size);
        ASSERT_EQ(p.width(), size);
        ASSERT_EQ(p.height(), size);
        const int cell = size / 32;
        int edges = 0, inside_cells = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x + 1 < size; ++x) {
                if (p.at(x, y) == p.at(x + 1, y)) continue;
                ++edges;
                if ((x + 1) % cell != 0) ++inside_cells;
            }
        }
        EXPECT_GT(inside_cells * 3, edges) << size << ": " << inside_cells << " of " << edges;
    }
}

// Each large size shows the same picture: halved, it is the next smaller one, up to the
// blending of edges.
TEST(Icon, LargeSizesShowOnePicture) {
    for (int size : {64, 128, 256}) {
        const Picture small = make_icon_at(size);
        const Picture large = make_icon_at(2 * size);
        double difference = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                int mean[4] = {};
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        const Rgba c = large.at(2 * x + dx, 2 * y + dy);
                        mean[0] += c.r, mean[1] += c.g, mean[2] += c.b, mean[3] += c.a;
                    }
                const Rgba c = small.at(x, y);
                difference += std::abs(mean[0] / 4 - c.r) + std::abs(mean[1] / 4 - c.g) +
                              std::abs(mean[2] / 4 - c.b) + std::abs(mean[3] / 4 - c.a);
            }
        }
        EXPECT_LT(difference / (size * size * 4), 8) << size << " against " << 2 * size;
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

// The small sizes cover as much of their square as the icon does, up to rounding; the large
// ones all but their rounded corners. Every size keeps the corners clear.
TEST(Icon, EverySizeCoversItsSquareAndKeepsTheCornersClear) {
    const double icon_cover = total_alpha(make_clear_icon()) / (32.0 * 32.0 * 255.0);
    for (int size : {16, 32, 48, 64, 128, 192, 256, 512}) {
        const Picture p = make_icon_at(size);
        const double cover = total_alpha(p) / (double(size) * size * 255.0);
        if (size < 64) {
            EXPECT_NEAR(cover, icon_cover, 0.5 / 255.0) << size;
        } else {
            EXPECT_GT(cover, 0.98) << size;
            EXPECT_LT(cover, 1.0) << size;
        }
        for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_LT(p.at(x, y).a, 128) << size << " at (" << x << "," << y << ")";
        EXPECT_EQ(p.at(size / 2, size / 2).a, 255) << size;
    }
}

// A launcher may cut the maskable icon to any shape that holds the middle circle of 80 % of
// the side: the night fills the whole square, and the knight stays inside that circle, as
// large as it lets him be.
TEST(Icon, MaskableIconKeepsTheKnightInsideTheSafeCircle) {
    constexpr int SIZE = 1024;
    const Picture night = make_night(SIZE, MASKABLE_ZOOM);
    Picture p = night;
    pictures::draw_icon_knight(p, MASKABLE_ZOOM);
    double farthest = 0;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            if (p.at(x, y) != night.at(x, y))
                farthest = std::max(farthest, std::hypot(x + 0.5 - SIZE / 2, y + 0.5 - SIZE / 2));
    EXPECT_LE(farthest, 0.4 * SIZE);
    EXPECT_GT(farthest, 0.35 * SIZE);
    for (int size : {180, 512}) {
        const Picture icon = make_maskable_icon_at(size);
        ASSERT_EQ(icon.width(), size);
        EXPECT_EQ(total_alpha(icon), 255L * size * size) << size;
    }
}

} // namespace
