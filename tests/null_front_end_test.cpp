/*
 * Drives the null front end without a display: events are put in its queue by hand and reach the
 * surfaces' handlers when a pump takes them, and a shown window paints into a picture that the
 * test reads back. Time is simulated where waiting matters, so a wait costs no real time. That
 * mode belongs to the program and not to a window, so a test that turns it on turns it off again
 * at its end.
 */
#include "platform/clock.h"
#include "platform/event_pump.h"
#include "platform/null/event_queue.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "seam/event_source.h"
#include "seam/native_window.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using platform::Event;

// A window of two surfaces side by side; the left one's press handler pumps inside.
struct TwoSurfaces {
    platform::Window window{"null", platform::Frame::none, 100 * 15, 50 * 15};
    platform::Surface left;
    platform::Surface right;
    std::vector<std::string> log;

    TwoSurfaces() {
        for (platform::Surface* s : {&left, &right}) {
            s->set_width(50);
            s->set_height(50);
        }
        // The surfaces cover x 0 to 49 and x 50 to 99, so a press at 10 hits the left one and a
        // press at 60 the right one.
        right.set_left(50);
        window.on_load = [this] {
            window.add_control(left);
            window.add_control(right);
        };
        left.on_mouse_down = [this] {
            log.push_back("left down");
            platform::pump_pending_events();
            log.push_back("left down done");
        };
        left.on_mouse_up = [this] { log.push_back("left up"); };
        right.on_mouse_down = [this] { log.push_back("right down"); };
        right.on_mouse_up = [this] { log.push_back("right up"); };
        window.show();
    }
    ~TwoSurfaces() { window.unload(); }

    void queue_press(int x, int y, int source) {
        Event e{Event::Kind::press, &window};
        window.to_drawing_area(x, y, e.x, e.y);
        // A queued release names no window and no place; this number alone ties it to the surface
        // that was pressed.
        e.source = source;
        platform::queue_event(e);
    }
};

TEST(NullFrontEnd, QueuedEventsWaitForAPumpAndOneThatPumpsInsideTakesThoseAfterIt) {
    platform::set_simulated_time(true);
    TwoSurfaces w;
    w.queue_press(10, 10, 1);
    platform::queue_event(Event{Event::Kind::release, nullptr, 0, 0, 1});
    w.queue_press(60, 10, 2);
    platform::queue_event(Event{Event::Kind::release, nullptr, 0, 0, 2});
    EXPECT_TRUE(w.log.empty());
    const double before = platform::now_ms();
    // This pump takes press 1, whose handler pumps in turn and takes release 1, press 2 and
    // release 2 before it writes "left down done".
    platform::pump_pending_events();
    const std::vector<std::string> expected = {"left down", "left up", "right down", "right up",
                                               "left down done"};
    EXPECT_EQ(w.log, expected);
    // Events were there to hand on: the clock stays where it was.
    EXPECT_EQ(platform::now_ms(), before);
    platform::pump_pending_events();
    EXPECT_EQ(w.log, expected);
    platform::set_simulated_time(false);
}

TEST(NullFrontEnd, AWaitInSimulatedTimeRunsToItsDueTimeAtOnce) {
    platform::set_simulated_time(true);
    const double start = platform::now_ms();
    // The half millisecond shows that the clock lands on the due time itself and not on a whole
    // millisecond.
    for (double due : {start + 250.0, start + 250.5, start + 1000.0}) {
        platform::wait_for_event(due);
        EXPECT_EQ(platform::now_ms(), due);
    }
    // A wait without a due time has nothing to wait for.
    platform::wait_for_event(-1);
    EXPECT_EQ(platform::now_ms(), start + 1000.0);
    platform::set_simulated_time(false);
}

TEST(NullFrontEnd, AShownWindowKeepsThePictureThatItsControlsPaint) {
    TwoSurfaces w;
    w.left.fill(0x123456);
    w.right.fill(0xABCDEF);
    w.window.repaint_all();
    ASSERT_NE(w.window.native(), nullptr);
    const platform::Picture* picture = w.window.native()->picture();
    ASSERT_NE(picture, nullptr);
    for (auto [x, colour] : {std::pair{10, 0x123456u}, std::pair{60, 0xABCDEFu}})
        EXPECT_EQ(picture->at(x, 10), colour) << x;
}

} // namespace
