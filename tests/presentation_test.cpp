// The view and the extra ways in, on the platform alone: a scaled window maps presses back
// to logical pixels and shows each one as a square of pixels; keys and pads press and
// release exactly as a mouse button does.
#include "platform/desktop/key_input.h"
#include "platform/desktop/mouse_input.h"
#include "platform/desktop/sdl_window.h"
#include "platform/desktop/window_output.h"
#include "platform/event_pump.h"
#include "platform/surface.h"
#include "platform/view.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

namespace {

using platform::Surface;

// A 64 x 32 window: a green left half and a red right half that log their presses.
struct Board {
    // This frame has a border, so the drawing area comes out smaller than 64 x 32 until the
    // constructor corrects the outer size.
    platform::Window window{"test", platform::Frame::fixed_single, 64 * 15, 32 * 15};
    Surface left, right;
    std::string log;
    int closes = 0;

    Board() {
        window.on_load = [this] {
            window.add_control(left);
            window.add_control(right);
        };
        // Loaded but not shown yet: the size, colours and handlers below are in place before the
        // window first appears.
        window.load();
        // Outer sizes count fifteenths of a pixel, inner ones whole pixels. The difference is the
        // frame, to which the wanted area is added: with 6 pixels of frame, 960 - 58 * 15 + 960 =
        // 1050, which is 70 pixels outside and 64 inside.
        window.set_outer_width(window.outer_width() - window.inner_width() * 15 + 64 * 15);
        window.set_outer_height(window.outer_height() - window.inner_height() * 15 + 32 * 15);
        for (auto [s, x, colour, name] :
             {std::tuple{&left, 0, 0x00FF00u, 'L'}, std::tuple{&right, 32, 0xFF0000u, 'R'}}) {
            s->set_width(32);
            s->set_height(32);
            s->set_left(x);
            s->fill(colour);
            // The handlers outlive this loop, so each keeps its own copy of the letter.
            const std::string tag(1, name);
            s->on_mouse_down = [this, tag] { log += tag + "v "; };
            s->on_mouse_up = [this, tag] { log += tag + "^ "; };
        }
        window.on_close_request = [this] { ++closes; };
        window.show();
        settle();
    }
    ~Board() { window.unload(); }

    Uint32 id() const { return SDL_GetWindowID(platform::sdl_window(window)); }

    void settle() {
        // An event queued during one pump still gets its turn in a later one, and the fixed count
        // makes sure that settling ends.
        for (int i = 0; i < 5; ++i)
            platform::pump_events();
    }

    void key(bool down, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = id();
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        // The modifiers travel in the event alone. A pushed event does not change SDL's own
        // keyboard state, so code that asked SDL for the modifiers would miss them.
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        settle();
    }

    void pad(Uint32 type, SDL_JoystickID which, Uint8 button = SDL_CONTROLLER_BUTTON_A) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, and a removal keeps its pad's id in another member than a button
        // event does.
        if (type == SDL_CONTROLLERDEVICEREMOVED) {
            e.cdevice.which = which;
        } else {
            e.cbutton.which = which;
            e.cbutton.button = button;
        }
        SDL_PushEvent(&e);
        settle();
    }

    void window_event(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = id();
        e.window.event = what;
        SDL_PushEvent(&e);
        settle();
    }

    // Takes pixels of the real window, as SDL reports them, so callers multiply by the scale
    // themselves; platform::push_mouse_button takes logical pixels instead.
    void mouse(bool down, int x, int y, Uint8 button) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = id();
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
        settle();
    }

    Uint32 screen_pixel(int x, int y) {
        // Fetched anew on each call, since SDL's window surface is no longer valid once the window
        // changes size, as it does with the scale.
        SDL_Surface* screen = SDL_GetWindowSurface(platform::sdl_window(window));
        auto* row = static_cast<uint8_t*>(screen->pixels) + y * screen->pitch;
        return reinterpret_cast<uint32_t*>(row)[x] & 0xFFFFFF;
    }

    // The scaled picture reaches the window from its own thread: wait for it.
    Uint32 shown_pixel(int x, int y) {
        // Waits but does not pump, so a change must be followed by settle() before its pixels are
        // read.
        platform::wait_until_presented();
        return screen_pixel(x, y);
    }
};

class Presentation : public ::testing::Test {
  protected:
    // The view is shared by all windows and outlives them; without this reset the next test would
    // start at this one's scale or in full screen.
    void TearDown() override { platform::set_view(platform::View{}); }
};

TEST_F(Presentation, AtEveryScaleAPressHitsWhatStandsAtItsLogicalPixel) {
    for (int scale = 1; scale <= 4; ++scale) {
        // Set before the board is made, so that its window opens at this scale.
        platform::set_view(platform::View{scale, false});
        Board b;
        int w = 0, h = 0;
        SDL_GetWindowSize(platform::sdl_window(b.window), &w, &h);
        EXPECT_EQ(w, 64 * scale);
        EXPECT_EQ(h, 32 * scale);
        // The last drawing-area pixel of logical (31, 5) and the first of (32, 5).
        b.mouse(true, 32 * scale - 1, 5 * scale + scale - 1, SDL_BUTTON_LEFT);
        // The release is at (0, 0) both times, above the left surface, yet the second one must
        // reach the right surface, where the button went down. At scale 3 the two presses are at x
        // 95 and 96, which divide down to 31 and 32.
        b.mouse(false, 0, 0, SDL_BUTTON_LEFT);
        b.mouse(true, 32 * scale, 5 * scale, SDL_BUTTON_LEFT);
        b.mouse(false, 0, 0, SDL_BUTTON_LEFT);
        // The autoplayer's presses are in logical pixels at every scale.
        platform::push_mouse_button(b.window, true, 40, 30);
        platform::push_mouse_button(b.window, false, 40, 30);
        b.settle();
        EXPECT_EQ(b.log, "Lv L^ Rv R^ Rv R^ ") << "scale " << scale;
        // Each logical pixel shows as a scale x scale square.
        EXPECT_EQ(b.shown_pixel(32 * scale - 1, 32 * scale - 1), 0x00FF00u);
        EXPECT_EQ(b.shown_pixel(32 * scale, 0), 0xFF0000u);
    }
}

TEST_F(Presentation, AMoveShowsScaledAfterThePump) {
    platform::set_view(platform::View{2, false});
    Board b;
    b.right.set_left(40); // uncovers logical x 32 to 39: the black back colour
    b.settle();
    // Window x 70 is logical 35, inside the uncovered strip; x 80 is logical 40, the moved
    // surface's first column.
    EXPECT_EQ(b.shown_pixel(2 * 35, 10), 0x000000u);
    EXPECT_EQ(b.shown_pixel(2 * 40, 10), 0xFF0000u);
}

TEST_F(Presentation, KeysAndPadsPressAndReleaseExactlyAsMouseButtonsDo) {
    struct Case {
        const char* what;
        std::function<void(Board&)> play;
        const char* expected;
    };
    // Keys and pads bring no position. Their presses log R, which fits the middle of the window:
    // (32, 16) is in the right surface's first column.
    const Case cases[] = {
        {"mouse, two buttons",
         [](Board& b) {
             b.mouse(true, 40, 10, SDL_BUTTON_LEFT);
             // Each button counts as a press of its own: the second goes down while the first is
             // held, and each gets its own release.
             b.mouse(true, 40, 10, SDL_BUTTON_RIGHT);
             b.mouse(false, 40, 10, SDL_BUTTON_RIGHT);
             b.mouse(false, 40, 10, SDL_BUTTON_LEFT);
         },
         "Rv Rv R^ R^ "},
        {"space and enter",
         [](Board& b) {
             b.key(true, SDLK_SPACE);
             b.key(true, SDLK_RETURN);
             b.key(false, SDLK_RETURN);
             b.key(false, SDLK_SPACE);
         },
         "Rv Rv R^ R^ "},
        {"a held key repeats nothing",
         [](Board& b) {
             b.key(true, SDLK_SPACE);
             // The last argument marks the event as a repeat by the system. Without that filter
             // the log would gain an "Rv" for each one.
             b.key(true, SDLK_SPACE, KMOD_NONE, 1);
             b.key(true, SDLK_SPACE, KMOD_NONE, 1);
             b.key(false, SDLK_SPACE);
         },
         "Rv R^ "},
        {"keypad enter",
         [](Board& b) {
             b.key(true, SDLK_KP_ENTER);
             b.key(false, SDLK_KP_ENTER);
         },
         "Rv R^ "},
        {"the pad's south button, not the others",
         [](Board& b) {
             // Button B leaves no trace; the one pair in the log comes from the calls below, which
             // use the default button, A.
             b.pad(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_B);
             b.pad(SDL_CONTROLLERBUTTONUP, 3, SDL_CONTROLLER_BUTTON_B);
             b.pad(SDL_CONTROLLERBUTTONDOWN, 3);
             b.pad(SDL_CONTROLLERBUTTONUP, 3);
         },
         "Rv R^ "},
        {"focus lost while held: the release, once",
         [](Board& b) {
             b.key(true, SDLK_SPACE);
             b.mouse(true, 5, 5, SDL_BUTTON_LEFT);
             // Losing the focus lets go of the key and the mouse button, each on the surface it
             // pressed, and here the mouse comes first. The real releases that follow find nothing
             // held and add nothing.
             b.window_event(SDL_WINDOWEVENT_FOCUS_LOST);
             b.key(false, SDLK_SPACE);
             b.mouse(false, 5, 5, SDL_BUTTON_LEFT);
         },
         "Rv Lv L^ R^ "},
        {"focus lost with nothing held",
         [](Board& b) { b.window_event(SDL_WINDOWEVENT_FOCUS_LOST); }, ""},
        {"pad pulled out while held: the release",
         [](Board& b) {
             b.pad(SDL_CONTROLLERBUTTONDOWN, 4);
             // The removal brings the release, so the button event after it must not log a second
             // one.
             b.pad(SDL_CONTROLLERDEVICEREMOVED, 4);
             b.pad(SDL_CONTROLLERBUTTONUP, 4);
         },
         "Rv R^ "},
        {"escape, M and other keys press nothing",
         [](Board& b) {
             b.key(true, SDLK_ESCAPE);
             b.key(false, SDLK_ESCAPE);
             b.key(true, SDLK_a);
             b.key(false, SDLK_a);
         },
         ""},
    };
    for (const Case& c : cases) {
        // A new board for each case starts with an empty log, and its destructor unloads the
        // window before the next one opens.
        Board b;
        c.play(b);
        EXPECT_EQ(b.log, c.expected) << c.what;
    }
}

TEST_F(Presentation, CtrlQEndsLikeTheCloseButtonAndEscapeDoesNot) {
    Board b;
    b.key(true, SDLK_ESCAPE);
    EXPECT_EQ(b.closes, 0);
    b.key(true, SDLK_q);
    EXPECT_EQ(b.closes, 0);
    // The close handler only counts, so the window stays and the same board can show that plain Q
    // and Escape did not ask for a close.
    b.key(true, SDLK_q, KMOD_LCTRL);
    EXPECT_EQ(b.closes, 1);
}

TEST_F(Presentation, ViewKeysChangeTheScaleWithinItsRangeAndToggleFullScreen) {
    // Static, so that the handler can use it without capturing anything.
    static int mutes = 0;
    platform::on_mute_key([] { ++mutes; });
    Board b;
    b.key(true, SDLK_EQUALS, KMOD_LCTRL);
    EXPECT_EQ(platform::current_view().scale, 2);
    b.key(true, SDLK_KP_PLUS, KMOD_RCTRL);
    EXPECT_EQ(platform::current_view().scale, 3);
    int w = 0, h = 0;
    // The open window follows the new scale at once; it need not be shown again.
    SDL_GetWindowSize(platform::sdl_window(b.window), &w, &h);
    EXPECT_EQ(w, 64 * 3);
    // Four steps down from 3: the first two reach 1 and the other two must leave it there.
    for (int i = 0; i < 4; ++i)
        b.key(true, SDLK_MINUS, KMOD_LCTRL);
    EXPECT_EQ(platform::current_view().scale, 1);
    b.key(true, SDLK_KP_MINUS, KMOD_LCTRL);
    EXPECT_EQ(platform::current_view().scale, 1);
    b.key(true, SDLK_F11);
    EXPECT_TRUE(platform::current_view().fullscreen);
    // Alt+Enter toggles the same state as F11, so here it leaves the full screen that F11 entered.
    b.key(true, SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(platform::current_view().fullscreen);
    EXPECT_EQ(b.log, ""); // Alt+Enter is no press
    b.key(true, SDLK_m);
    EXPECT_EQ(mutes, 1);
    // The handler is kept outside the board, so it is taken out here; otherwise later tests would
    // still call it.
    platform::on_mute_key(nullptr);
}

} // namespace
