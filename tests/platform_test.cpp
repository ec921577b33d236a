/*
 * Checks the desktop platform layer from pixels up to events: blits between surfaces, what a
 * window shows on screen, labels that fit their text, timers, and the way presses find a control.
 * Input is pushed into SDL's queue and timers run on the real clock; neither reaches a handler
 * until the test pumps, so each check follows a pump. Handlers may pump again inside, and several
 * tests fix the order in which events and ticks then arrive. Windows are unloaded before the
 * surfaces shown in them are destroyed.
 */
#include "platform/clock.h"
#include "platform/desktop/mouse_input.h"
#include "platform/desktop/sdl_window.h"
#include "platform/desktop/window_output.h"
#include "platform/event_pump.h"
#include "platform/label.h"
#include "platform/raster.h"
#include "platform/surface.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using platform::Surface;

// The caller owns the surface. Passed straight to a blit as *sized(...), it lives until the end of
// that statement, which is long enough for its pixels to be copied.
std::unique_ptr<Surface> sized(int w, int h, platform::Color fill) {
    auto s = std::make_unique<Surface>();
    s->set_width(w);
    s->set_height(h);
    s->fill(fill);
    return s;
}

// Each case has a pair of pixels on either side of the cut. At (-8, -8) a 16 x 16 blit covers 0 to
// 7 both ways, so (0, 0) turns red and (8, 8) stays black; at (12, 12) it covers 12 to 15.
TEST(PlatformRaster, BlitPartlyOutsideIsCutOffAtEveryEdge) {
    struct Case {
        int x, y;
        int inside_x, inside_y;   // a destination pixel that the blit covers
        int outside_x, outside_y; // one it must leave alone
    };
    const Case cases[] = {
        {-8, -8, 0, 0, 8, 8},     // over the top left corner
        {12, 12, 15, 15, 11, 11}, // over the bottom right corner
        {-8, 4, 7, 4, 8, 4},      // over the left edge
    };
    for (const Case& c : cases) {
        auto dst_owner = sized(16, 16, 0x000000);
        Surface& dst = *dst_owner;
        auto src_owner = sized(16, 16, 0xFF0000);
        Surface& src = *src_owner;
        platform::bit_blt(dst, c.x, c.y, 16, 16, src, 0, 0);
        EXPECT_EQ(dst.pixel(c.inside_x, c.inside_y), 0xFF0000u) << c.x << "," << c.y;
        EXPECT_EQ(dst.pixel(c.outside_x, c.outside_y), 0x000000u) << c.x << "," << c.y;
    }
    auto dst_owner = sized(16, 16, 0x000000);
    Surface& dst = *dst_owner;
    auto src_owner = sized(16, 16, 0xFF0000);
    Surface& src = *src_owner;
    // Nothing of these two blits lies inside. The first is so far off that a pixel index worked
    // out before the clipping would point well outside the image; the second starts at x = 16,
    // just one past the last column.
    platform::bit_blt(dst, 2000000000, -2000000000, 16, 16, src, 0, 0);
    platform::bit_blt(dst, 16, 0, 16, 16, src, 0, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(dst.pixel(x, y), 0x000000u);
}

// The expected pixels follow from x * 17 / 16 rounded down: column 15 reads source column 15, so
// the white column 16 never shows, and row 8 reads 8.5, which is the green row 8. Sampling at
// pixel centres would read column 16 and row 9 instead and fail here.
TEST(PlatformRaster, StretchSamplesNearestPixelAndDropsTheLastColumnAndRow) {
    auto src_owner = sized(17, 17, 0x000000);
    Surface& src = *src_owner;
    platform::stretch_blt(src, 16, 0, 1, 17, *sized(1, 1, 0xFFFFFF), 0, 0, 1, 1);
    platform::stretch_blt(src, 0, 8, 17, 1, *sized(1, 1, 0x00FF00), 0, 0, 1, 1);
    auto dst_owner = sized(16, 16, 0x123456);
    Surface& dst = *dst_owner;
    platform::stretch_blt(dst, 0, 0, 16, 16, src, 0, 0, 17, 17);
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(dst.pixel(15, y), y == 8 ? 0x00FF00u : 0x000000u);
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(dst.pixel(x, 8), 0x00FF00u);
}

TEST(PlatformSurface, HiddenSurfaceKeepsItsImageAndShowsItAgain) {
    platform::Window w("test", platform::Frame::none, 64 * 15, 32 * 15);
    auto a_owner = sized(32, 32, 0x000000);
    Surface& a = *a_owner;
    w.on_load = [&] { w.add_control(a); };
    w.show();
    a.set_visible(false);
    // Drawn while hidden: the surface must take the pixels although the screen shows none of them
    // until it is visible again.
    platform::bit_blt(a, 0, 0, 8, 8, *sized(8, 8, 0x00FF00), 0, 0);
    EXPECT_EQ(a.pixel(4, 4), 0x00FF00u);
    SDL_Surface* screen = SDL_GetWindowSurface(platform::sdl_window(w));
    auto screen_pixel = [&](int x, int y) {
        auto* row = static_cast<uint8_t*>(screen->pixels) + y * screen->pitch;
        // Assumes four bytes per pixel and masks off the top byte, which holds no colour.
        return reinterpret_cast<uint32_t*>(row)[x] & 0xFFFFFF;
    };
    // The pump hands the picture to the window's presenting thread; wait for it.
    auto shown_pixel = [&](int x, int y) {
        // The pump has to come first: waiting without it would find no new picture on its way and
        // read the old one.
        platform::pump_events();
        platform::wait_until_presented();
        return screen_pixel(x, y);
    };
    EXPECT_EQ(shown_pixel(4, 4), 0x000000u);
    a.set_visible(true);
    EXPECT_EQ(shown_pixel(4, 4), 0x00FF00u);
    // A blit shows only at the next refresh or move.
    platform::bit_blt(a, 0, 0, 8, 8, *sized(8, 8, 0x0000FF), 0, 0);
    EXPECT_EQ(shown_pixel(4, 4), 0x00FF00u);
    a.refresh();
    EXPECT_EQ(shown_pixel(4, 4), 0x0000FFu);
    a.set_left(16);
    // The blue block moved from x 0 to 7 to x 16 to 23, so 20 is inside it, and x = 4 is now bare
    // window.
    EXPECT_EQ(shown_pixel(20, 4), 0x0000FFu);
    EXPECT_EQ(shown_pixel(4, 4), 0x000000u);
    w.unload();
}

TEST(PlatformTimer, HasAtMostOneTickPendingAndNeverTicksFasterThanTheGranularity) {
    int ticks = 0;
    platform::Timer t(1, [&] { ++ticks; });
    EXPECT_EQ(t.period_ms(), 55);
    t.set_enabled(true);
    // No pump runs during the sleep, so the periods that pass can only leave a single tick
    // waiting, not a row of them.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    platform::pump_events();
    EXPECT_EQ(ticks, 1); // four periods passed, one tick came
    platform::pump_events();
    EXPECT_EQ(ticks, 1);
    t.set_enabled(false);
    // Longer than the 55 ms period, so a timer that was still running would have a tick due by
    // now.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    platform::pump_events();
    EXPECT_EQ(ticks, 1);
}

TEST(PlatformTimer, AHandlerCanPumpAndOtherTimersTickInside) {
    int outer_ticks = 0;
    int inner_ticks = 0;
    platform::Timer inner(1, [&] { ++inner_ticks; });
    platform::Timer outer(1, [&] {
        // The pump in the loop below also ticks this timer. Without the early return each such
        // tick would start a wait of its own inside the first.
        if (++outer_ticks > 1) return;
        inner.set_enabled(true);
        // A wait inside a handler: pump until the other timer has ticked twice.
        while (inner_ticks < 2)
            platform::pump_events();
        inner.set_enabled(false);
    });
    outer.set_enabled(true);
    while (outer_ticks == 0)
        platform::pump_events();
    // Reached once the first tick's handler has returned, as the ticks nested in it came during
    // the same outer pump.
    outer.set_enabled(false);
    EXPECT_EQ(inner_ticks, 2);
    EXPECT_GT(outer_ticks, 1); // the waiting handler's own timer ticks inside too
}

struct Pressable {
    platform::Window window{"press", platform::Frame::none, 100 * 15, 100 * 15};
    std::unique_ptr<Surface> back_owner = sized(100, 100, 0);
    // The reference is bound to the owner declared just above it, so the owners must stay ahead of
    // their references in the member order.
    Surface& back = *back_owner;
    std::unique_ptr<Surface> front_owner = sized(50, 50, 0);
    Surface& front = *front_owner;
    platform::Label label{0xFFFFFF, 0, platform::Align::left};
    std::vector<std::string> log;

    Pressable() {
        window.on_load = [this] {
            front.add_child(label);
            // What is added first lies in front: the front surface covers the top left quarter of
            // the back one, and the label sits on it at (10, 10).
            window.add_control(front);
            window.add_control(back);
        };
        label.set_caption("x");
        label.set_left(10);
        label.set_top(10);
        back.on_mouse_down = [this] { log.push_back("back down"); };
        back.on_mouse_up = [this] { log.push_back("back up"); };
        front.on_mouse_down = [this] { log.push_back("front down"); };
        front.on_mouse_up = [this] { log.push_back("front up"); };
        // The label has no release handler, so letting go of it leaves no entry in the log.
        label.on_mouse_down = [this] { log.push_back("label down"); };
        window.show();
    }
    ~Pressable() { window.unload(); }

    void button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
        platform::push_mouse_button(window, type == SDL_MOUSEBUTTONDOWN, x, y, which);
        platform::pump_events();
    }
};

TEST(PlatformEvents, PressesHitFrontToBackAndReleaseGoesToThePressedControl) {
    // The second left press comes without a release and takes the button over from the label. Left
    // is then released at (80, 80), above the back surface, yet goes to the front one; right is
    // released above the front surface and goes to the back one.
    Pressable p;
    p.button(SDL_MOUSEBUTTONDOWN, 12, 12);
    p.button(SDL_MOUSEBUTTONDOWN, 30, 30);
    p.button(SDL_MOUSEBUTTONDOWN, 80, 80, SDL_BUTTON_RIGHT);
    p.button(SDL_MOUSEBUTTONUP, 80, 80); // left went down on the front surface
    p.button(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT);
    std::vector<std::string> expected = {"label down", "front down", "back down", "front up",
                                         "back up"};
    EXPECT_EQ(p.log, expected);
}

TEST(PlatformEvents, HiddenControlsTakeNoPress) {
    Pressable p;
    // Hiding the front surface takes its label along: (12, 12) lies on both, and the press falls
    // through to the back.
    p.front.set_visible(false);
    p.button(SDL_MOUSEBUTTONDOWN, 12, 12);
    p.button(SDL_MOUSEBUTTONUP, 12, 12);
    std::vector<std::string> expected = {"back down", "back up"};
    EXPECT_EQ(p.log, expected);
}

TEST(PlatformLabel, FitsItselfToItsTextAndKeepsItsCentre) {
    platform::Label label(0xFFFFFF, 0, platform::Align::center);
    label.set_caption("Label2");
    int small = label.width();
    EXPECT_GT(small, 0);
    label.set_left(100);
    // Twice the centre, which keeps the sum in whole numbers when the width is odd.
    int centre = 2 * label.left() + label.width();
    label.set_font_size(15);
    label.set_caption("ＧＡＭＥ　ＯＶＥＲ．");
    EXPECT_GT(label.width(), small);
    EXPECT_EQ(label.height(), 20); // 15 points at 96 pixels per inch, give or take the face
    // Each fit may lose half a pixel to whole-pixel places; two fits happened.
    EXPECT_NEAR(2 * label.left() + label.width(), centre, 2);
}

// At 96 pixels per inch 10.5 points are 14 pixels and 10 points about 13.3. A size cut to whole
// points would make both labels equally wide.
TEST(PlatformLabel, FractionalSizesGiveDifferentHeights) {
    platform::Label a, b;
    a.set_font_size(10.5);
    b.set_font_size(10);
    a.set_caption("wait =8");
    b.set_caption("wait =8");
    EXPECT_GT(a.width(), b.width());
}

} // namespace

TEST(PlatformSurface, ALoadedPictureKeepsItsPixelsAndGivesItsSize) {
    Surface s;
    ASSERT_TRUE(s.load_picture(LANZETTE_SOURCE_DIR "/assets/pictures/wall.bmp"));
    EXPECT_EQ(s.width(), 17);
    EXPECT_EQ(s.height(), 17);
    EXPECT_EQ(s.pixel(2, 2), 0xA8A8A8u);
    EXPECT_EQ(s.pixel(13, 3), 0xFFFFFFu);
    // A load that fails returns false and leaves the earlier picture in place, as the next check
    // shows.
    EXPECT_FALSE(s.load_picture("/nonexistent/picture.bmp"));
    EXPECT_EQ(s.pixel(2, 2), 0xA8A8A8u);
}

TEST(PlatformEvents, AHandlerThatPumpsInsideTakesTheNextEventsInTheirOrder) {
    Pressable p;
    p.back.on_mouse_down = [&] {
        p.log.push_back("back down");
        platform::pump_events(); // a wait inside the handler
        p.log.push_back("back down ends");
    };
    platform::push_mouse_button(p.window, true, 80, 80);
    platform::push_mouse_button(p.window, false, 80, 80);
    // This pump takes the press; the release is already queued and goes to the pump inside the
    // handler, so "back up" comes before "back down ends".
    platform::pump_events();
    std::vector<std::string> expected = {"back down", "back up", "back down ends"};
    EXPECT_EQ(p.log, expected);
}

TEST(PlatformEvents, InputThatCameDuringAHandlerGoesBeforeATickThatFellDueMeanwhile) {
    Pressable p;
    platform::Timer t(55, [&] { p.log.push_back("tick"); });
    t.set_enabled(true);
    p.back.on_mouse_down = [&] {
        p.log.push_back("back down");
        // The button comes up while the handler is still busy, past the tick's time.
        platform::push_mouse_button(p.window, false, 80, 80);
        // The handler stays busy until 5 ms past the tick's due time without pumping, so the
        // release and the tick are both waiting when it returns.
        while (platform::now_ms() < t.due_ms() + 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    platform::push_mouse_button(p.window, true, 80, 80);
    platform::pump_events();
    t.set_enabled(false);
    std::vector<std::string> expected = {"back down", "back up", "tick"};
    EXPECT_EQ(p.log, expected);
}

TEST(PlatformEvents, AWaitingPumpSleepsUntilTheNextTickAndRunsIt) {
    int ticks = 0;
    // The 5 ms asked for are raised to the 55 ms granularity, which is why the wait below is
    // expected to last at least 54, with a millisecond of slack.
    platform::Timer t(5, [&] { ++ticks; });
    t.set_enabled(true);
    double start = platform::now_ms();
    // Loops because a waiting pump may also return for something other than the tick.
    while (ticks == 0)
        platform::pump_events_waiting();
    double waited = platform::now_ms() - start;
    t.set_enabled(false);
    EXPECT_GE(waited, 54);
    EXPECT_LT(waited, 200);
}
