// The pixel pictures that surfaces, labels and windows draw in, and their rectangles.
#include "platform/picture.h"
#include "platform/rect.h"

#include <gtest/gtest.h>

namespace {

using platform::Picture;
using platform::Rect;

// Every pixel tells where it stands.
Picture numbered(int width, int height) {
    Picture p(width, height);
    // Rows count in thousands and columns in ones, both from 1, so pixel (2, 1) holds 2003. Values
    // stay distinct for widths up to 1000, and none is 0, which the copy test needs as its mark
    // for an untouched pixel.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.at(x, y) = static_cast<platform::Color>(1000 * (y + 1) + x + 1);
    return p;
}

TEST(PlatformPicture, ACopyIsCutOffWhereThePartOrEitherPictureEnds) {
    struct Case {
        const char* what;
        Rect part;
        int x, y;
    };
    const Case cases[] = {
        {"inside both", {1, 2, 3, 2}, 4, 1},
        {"part left of and above the source", {-2, -3, 5, 6}, 1, 1},
        {"part past the source's right and bottom edges", {5, 4, 6, 6}, 0, 0},
        {"to the left of and above the destination", {0, 0, 6, 5}, -3, -2},
        {"past the destination's right and bottom edges", {0, 0, 6, 5}, 7, 6},
        {"larger than both everywhere", {-4, -4, 20, 20}, -1, 2},
        {"wholly outside the destination", {0, 0, 4, 4}, 9, 0},
        {"an empty part", {1, 1, 0, 3}, 2, 2},
    };
    const Picture from = numbered(7, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Picture to(9, 8);
        platform::copy(to, c.x, c.y, from, c.part);
        // Each destination pixel holds the source pixel that the part puts there, if any.
        for (int y = 0; y < to.height(); ++y)
            for (int x = 0; x < to.width(); ++x) {
                // Works backwards from the destination. With the part {-2, -3, 5, 6} placed at (1,
                // 1), pixel (3, 4) comes from source (0, 0), while pixel (1, 1) would come from
                // (-2, -3) and so must stay 0.
                const int sx = c.part.x + x - c.x;
                const int sy = c.part.y + y - c.y;
                // The loops already keep to the destination, so only the part and the 7 x 6 source
                // are left to test. This result also guards from.at below against coordinates
                // outside the source.
                const bool in_part = platform::contains(c.part, sx, sy) &&
                                     platform::contains(Rect{0, 0, 7, 6}, sx, sy);
                ASSERT_EQ(to.at(x, y), in_part ? from.at(sx, sy) : 0u) << x << "," << y;
            }
    }
}

TEST(PlatformPicture, AFillCoversOnlyWhatLiesInThePicture) {
    Picture p(5, 4, 0x123456);
    // The rectangle spans columns -2 to 1 and rows 2 to 10, of which only columns 0 and 1 in rows
    // 2 and 3 lie in the 5 x 4 picture.
    platform::fill(p, Rect{-2, 2, 4, 9}, 0xFF0000);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(p.at(x, y), x < 2 && y >= 2 ? 0xFF0000u : 0x123456u) << x << "," << y;
    EXPECT_TRUE(Picture(0, 7).empty());
    EXPECT_TRUE(Picture(3, -1).empty());
}

TEST(PlatformRect, IntersectionsAndUnionsLeaveEmptyRectanglesOut) {
    struct Case {
        Rect a, b;
        Rect both, either;
    };
    // The union is the smallest rectangle round both, so in the first case it also takes in
    // corners that neither covers.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}, {0, 0, 15, 15}},
        {{0, 0, 4, 4}, {4, 0, 4, 4}, {}, {0, 0, 8, 4}}, // touching edges share no pixel
        {{2, 3, 0, 5}, {0, 0, 9, 9}, {}, {0, 0, 9, 9}}, // an empty one adds nothing
        {{-5, -5, 3, 3}, {1, 1, -2, 4}, {}, {-5, -5, 3, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::intersection(c.a, c.b), c.both);
        EXPECT_EQ(platform::intersection(c.b, c.a), c.both);
        EXPECT_EQ(platform::united(c.a, c.b), c.either);
        EXPECT_EQ(platform::united(c.b, c.a), c.either);
    }
    // Left and top edges belong to the rectangle, right and bottom ones do not: from 2 with width
    // 3, columns 2 to 4 are inside and 5 is out.
    EXPECT_TRUE(platform::contains(Rect{2, 2, 3, 3}, 4, 2));
    EXPECT_FALSE(platform::contains(Rect{2, 2, 3, 3}, 5, 2));
    EXPECT_FALSE(platform::contains(Rect{2, 2, 3, 3}, 2, 1));
}

} // namespace
