#include "platform/view_scale.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewScale, DefaultFollowsTheUsableHeightAndTheDesktopScale) {
    struct Case {
        int usable_height;
        double desktop_scale;
        int expected;
    };
    const Case cases[] = {
        {768, 1, 1},     // 512 is exactly two thirds
        {1040, 1, 1},    // a 1080-line screen less its panel
        {1536, 1, 2},    // 1024 is exactly two thirds
        {1535, 1, 1},    // one line short of it
        {2120, 1, 2},    // a 2160-line screen less its panel
        {4280, 1, 5},    // an 8K screen
        {600, 1, 1},     // too small for even 1: never below it
        {2120, 2, 2},    // a desktop at 192 dpi
        {2120, 3, 3},    // 288 dpi: as large as it asks, as it fits
        {1040, 2, 2},    // a scaled 1080-line desktop: same size as other applications
        {1040, 3, 2},    // but never taller than the screen
        {2120, 1.25, 2}, // a slight desktop scale counts as none
        {2120, 1.6, 2},  {9000, 1, 8}, // never beyond the largest scale
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::default_window_scale(c.usable_height, 512, c.desktop_scale), c.expected)
            << c.usable_height << " lines at desktop scale " << c.desktop_scale;
}

TEST(ViewScale, AChangeOfDpiKeepsThePicturesSizeInWholeSteps) {
    struct Case {
        int scale, before, after;
        int expected;
    };
    const Case cases[] = {
        {1, 96, 192, 2},  {2, 192, 96, 1}, // to a monitor at 200 % and back
        {1, 96, 144, 2},  {2, 144, 96, 1}, // 150 %: half a step rounds up, and back down
        {2, 96, 144, 3},  {3, 144, 96, 2}, // the player's scale 2 at 150 % and back
        {1, 96, 120, 1},  {1, 120, 96, 1}, // 125 % is nearer to the same scale
        {3, 96, 192, 6},  {3, 288, 96, 1}, // the player's scale carried over
        {1, 288, 96, 1},  {2, 96, 480, 8}, // never below 1, never beyond the largest
        {4, 192, 192, 4},                  // the same DPI keeps the scale
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::scale_for_dpi(c.scale, c.before, c.after), c.expected)
            << "scale " << c.scale << " from " << c.before << " to " << c.after << " dpi";
}

TEST(ViewScale, FullScreenTakesTheLargestFactorThatFitsAndCentresIt) {
    struct Case {
        int w, h;
        int scale, x, y;
    };
    const Case cases[] = {
        {1920, 1080, 2, 320, 28}, {3840, 2160, 4, 640, 56},  {1280, 1024, 2, 0, 0},
        {1024, 768, 1, 192, 128}, {2560, 1440, 2, 640, 208}, {600, 400, 1, -20, -56},
    };
    for (const Case& c : cases) {
        int scale = platform::fitting_scale(c.w, c.h, 640, 512);
        platform::Placement at = platform::centred(c.w, c.h, 640, 512, scale);
        EXPECT_EQ(at.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(at.x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(at.y, c.y) << c.w << "x" << c.h;
    }
}

TEST(ViewScale, EveryPointOfAShownPixelMapsBackToThatLogicalPixel) {
    const platform::Placement placements[] = {{0, 0, 1},    {0, 0, 2},     {0, 0, 3},   {0, 0, 4},
                                              {320, 28, 2}, {192, 128, 1}, {640, 56, 4}};
    for (const auto& at : placements) {
        for (int lx : {0, 1, 319, 639})
            for (int ly : {0, 255, 511})
                for (int dx = 0; dx < at.scale; ++dx)
                    for (int dy = 0; dy < at.scale; ++dy) {
                        int x = -1, y = -1;
                        platform::to_logical(at, at.x + lx * at.scale + dx,
                                             at.y + ly * at.scale + dy, x, y);
                        ASSERT_EQ(x, lx) << "scale " << at.scale << " offset " << at.x;
                        ASSERT_EQ(y, ly) << "scale " << at.scale << " offset " << at.y;
                    }
    }
}

TEST(ViewScale, TheBlackBarsLieOutsideThePicture) {
    platform::Placement at{320, 28, 2};
    int x = 0, y = 0;
    platform::to_logical(at, 319, 27, x, y); // just left of and above the picture
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    platform::to_logical(at, 320 + 1280, 28 + 1024, x, y); // just right of and below it
    EXPECT_EQ(x, 640);
    EXPECT_EQ(y, 512);
}

// The frame that the game window's layout allows for: a caption bar and thin sides.
constexpr platform::Borders LAID_OUT_FRAME{26, 3, 3, 3};

TEST(ViewScale, TheLargestWindowScaleFitsTheUsableDesktopWithTheFrame) {
    struct Case {
        platform::Area usable;
        platform::Borders frame;
        int expected;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1080}, LAID_OUT_FRAME, 2},    // 1536 lines at 3 would not fit
        {{0, 27, 1920, 1053}, LAID_OUT_FRAME, 2},   // 1024 and the frame's 29 exactly
        {{0, 27, 1920, 1052}, LAID_OUT_FRAME, 1},   // one line short of it
        {{0, 0, 1280, 1024}, {}, 2},                // no frame: the picture alone counts
        {{0, 0, 1280, 1024}, LAID_OUT_FRAME, 1},    // with one, 2 is too tall
        {{0, 0, 1286, 4000}, LAID_OUT_FRAME, 2},    // as wide as 2 and the sides
        {{0, 0, 1285, 4000}, LAID_OUT_FRAME, 1},    // a pixel narrower
        {{0, 0, 3840, 2160}, {37, 0, 0, 0}, 4},     // a 4K desktop, a tall caption
        {{1920, 0, 2560, 1440}, LAID_OUT_FRAME, 2}, // the second display of two
        {{0, 0, 600, 400}, LAID_OUT_FRAME, 1},      // too small for 1: never below it
        {{0, 0, 10000, 9000}, LAID_OUT_FRAME, 8},   // never beyond the largest scale
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::largest_window_scale(c.usable, c.frame, 640, 512), c.expected)
            << c.usable.w << "x" << c.usable.h << " frame top " << c.frame.top;
}

TEST(ViewScale, AWindowKeepsItselfAndItsFrameInsideTheUsableDesktop) {
    struct Case {
        platform::Area usable;
        int width, height;
        int x, y;                   // where it is wanted
        int expected_x, expected_y; // where it goes
    };
    const Case cases[] = {
        {{0, 0, 1920, 1080}, 1280, 1024, 320, 28, 320, 28},   // inside already
        {{0, 0, 1920, 1080}, 1280, 1024, 320, 57, 320, 53},   // 4 lines below the screen
        {{0, 0, 1920, 1080}, 1280, 1024, -100, -50, 3, 26},   // caption above the screen
        {{0, 0, 1920, 1080}, 1280, 1024, 1000, 500, 637, 53}, // beyond the bottom right
        {{0, 27, 1920, 1053}, 1280, 1024, 320, 28, 320, 53},  // below a panel at the top
        {{1920, 0, 1920, 1080}, 640, 512, 0, 0, 1923, 26},    // on the second display
        {{0, 0, 1920, 1080}, 1920, 1536, -3, -196, 3, 26},    // too large: caption in reach
        {{0, 0, 1920, 1080}, 1920, 1536, 500, 400, 3, 26},
    };
    for (const Case& c : cases) {
        int x = c.x, y = c.y;
        platform::keep_inside(c.usable, LAID_OUT_FRAME, c.width, c.height, x, y);
        EXPECT_EQ(x, c.expected_x) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
        EXPECT_EQ(y, c.expected_y) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
    }
}

} // namespace
