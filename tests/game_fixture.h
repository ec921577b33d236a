#pragma once

#include "app/start_up.h"
#include "platform/clock.h"
#include "recording_device.h"
#include "screens/input_routing.h"
#include "sound/media_control.h"
#include "state/game_state.h"
#include "state/random.h"
#include "ui/game_layout.h"
#include "ui/game_window.h"

#include <gtest/gtest.h>

#include <algorithm>

// The game window laid out headless, in simulated time, with a recording media device,
// distinct plain colours for the tiles and a small stage 1:
// walls round the board, the start at (5, 5), the couple at (10, 5).
class GameTest : public ::testing::Test {
  public:
    static constexpr platform::Color WALL = 0x0000FF;
    static constexpr platform::Color COUPLE = 0xFFFF00;
    static constexpr platform::Color CRASH = 0xFF0000;

  protected:
    RecordingDevice device;

    void SetUp() override {
        platform::set_simulated_time(true);
        lanzette::reset_game_state();
        lanzette::restart_random();
        sound::set_media_device(&device);
        lanzette::start_game(
            {.folder = "/game/", .prepare = [] { lanzette::wait_ticks = 1e12; }, .title = false});
        lanzette::Picture3[1].fill(WALL);
        lanzette::Picture3[3].fill(COUPLE);
        lanzette::Picture3[4].fill(CRASH);
        for (int x = 1; x <= 40; ++x)
            wall(x, 1), wall(x, 32);
        for (int y = 1; y <= 32; ++y)
            wall(1, y), wall(40, y);
        lanzette::stage_map[5][5][1] = lanzette::CELL_START;
        lanzette::start_pos[1] = {5, 5};
        lanzette::stage_map[5][10][1] = lanzette::CELL_COUPLE;
    }

    void TearDown() override {
        lanzette::Timer1.set_enabled(false);
        lanzette::music_timer.set_enabled(false);
        for (platform::Surface* s : {&lanzette::Pic_title, &lanzette::Pic_clear,
                                     &lanzette::Pic_gameover, &lanzette::Pic_ending})
            s->set_visible(false);
        lanzette::Label2.set_visible(false);
        lanzette::Label3.set_visible(false);
        lanzette::Pic_game.set_visible(true);
        lanzette::Tex_yajirusi.set_visible(false);
        sound::set_media_device(nullptr);
        platform::set_simulated_time(false);
    }

    static void wall(int x, int y) { lanzette::stage_map[y][x][1] = lanzette::CELL_WALL; }

    // Puts the arrow on a live stage 1 at (x, y) facing dir, as a running stage has it.
    static void live_at(int x, int y, int16_t dir) {
        lanzette::stage_no = 1;
        lanzette::pos_x = static_cast<int16_t>(x);
        lanzette::pos_y = static_cast<int16_t>(y);
        lanzette::direction = dir;
        lanzette::stage_live = true;
        lanzette::stamina = 10;
    }

    int count(const std::string& command) const {
        return static_cast<int>(std::count(device.log.begin(), device.log.end(), command));
    }
};
