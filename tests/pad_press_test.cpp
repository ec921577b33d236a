// A pad's south button as every front end hands it on: a press in the middle of the game's
// window, each pad a source of its own.
#include "platform/pad_press.h"

#include "platform/button_press.h"
#include "platform/surface.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A game window of a 3 x 3 grid of surfaces; the middle one writes down its presses.
struct GameWindow {
    platform::Window window{"game", platform::Frame::none, 90 * 15, 90 * 15};
    platform::Surface cells[9];
    std::string log;

    GameWindow() {
        window.on_load = [this] {
            for (int i = 0; i < 9; ++i) {
                cells[i].set_width(30);
                cells[i].set_height(30);
                cells[i].set_left(i % 3 * 30);
                cells[i].set_top(i / 3 * 30);
                const std::string name = i == 4 ? "middle" : "cell " + std::to_string(i);
                cells[i].on_mouse_down = [this, name] { log += name + " down, "; };
                cells[i].on_mouse_up = [this, name] { log += name + " up, "; };
                window.add_control(cells[i]);
            }
        };
        window.on_close_request = [] {};
        window.show();
    }
    ~GameWindow() { window.unload(); }
};

TEST(PadPress, EachPadPressesTheMiddleOfTheGameWindowAsASourceOfItsOwn) {
    GameWindow game;
    platform::press_pad(0);
    platform::press_pad(3);
    platform::release_pad(0);
    platform::release_pad(0);
    platform::release_pad(1);
    platform::release_pad(3);
    EXPECT_EQ(game.log, "middle down, middle down, middle up, middle up, ");
}

TEST(PadPress, APadHeldLetsGoWithTheOtherButtonsWhenTheFocusGoes) {
    GameWindow game;
    platform::press_pad(2);
    platform::release_all();
    platform::release_pad(2);
    EXPECT_EQ(game.log, "middle down, middle up, ");
}

TEST(PadPress, WithoutAShownGameWindowAPressGoesNowhere) {
    GameWindow game;
    game.window.on_close_request = nullptr;
    platform::press_pad(0);
    platform::release_pad(0);
    EXPECT_EQ(game.log, "");
}

} // namespace
