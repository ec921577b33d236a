#include "game_fixture.h"

#include "play/crash.h"
#include "play/game_tick.h"
#include "screens/screen_flow.h"

using namespace lanzette;

using Crash = GameTest;

namespace {

bool crash_tile_at(int x, int y) {
    return Pic_game.pixel(x, y) == GameTest::CRASH;
}

// Rows of the board (1..32) that hold a crash tile anywhere.
std::vector<int> rows_with_tiles() {
    std::vector<int> rows;
    for (int row = 0; row < 32; ++row)
        for (int x = 0; x < 640; x += 4)
            if (crash_tile_at(x, 16 * row + 8)) {
                rows.push_back(row + 1);
                break;
            }
    return rows;
}

} // namespace

TEST_F(Crash, TheFirstTileLandsOneCellRightAndBelowAndRaysKeepOffTheTopRow) {
    for (int pos_row : {1, 10, 31}) {
        Pic_game.fill(0x000000);
        live_at(12, pos_row, DIR_UP);
        spears = 1; // game over: the board stays as the crash left it
        crash_sequence();
        EXPECT_TRUE(crash_tile_at(16 * 12 + 8, 16 * pos_row + 8)) << pos_row;
        for (int x = 0; x < 640; ++x)
            ASSERT_FALSE(crash_tile_at(x, 8)) << pos_row;
    }
}

TEST_F(Crash, RowThirtyTwoDrawsRaysOneAndTwoOnEveryStep) {
    Pic_game.fill(0x000000);
    live_at(20, 32, DIR_UP);
    spears = 1;
    crash_sequence();
    std::vector<int> rows = rows_with_tiles();
    // Upward rays reach every row from 2 to 32 (tiles land a row below their row value).
    for (int row = 2; row <= 32; ++row)
        EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row;
}

TEST_F(Crash, SpearsGoThreeTwoOneThenGameOverLeavingOne) {
    show_title();
    EXPECT_EQ(spears, 3);
    stage_no = 1;
    start_stage();
    std::vector<int16_t> after;
    for (int crash = 1; crash <= 3; ++crash) {
        live_at(2, 2, DIR_UP);
        advancing = true;
        game_tick();
        after.push_back(spears);
        EXPECT_EQ(stage_live, crash < 3);
    }
    EXPECT_EQ(after, (std::vector<int16_t>{2, 1, 1}));
    EXPECT_TRUE(Pic_gameover.visible());
    EXPECT_FALSE(Pic_game.visible());
    EXPECT_FALSE(Tex_yajirusi.visible());
    EXPECT_TRUE(Timer1.enabled());
    EXPECT_EQ(device.log.back(), "play bgm notify");
    EXPECT_NE(
        std::find(device.log.begin(), device.log.end(), "open /game/sound/zannen.mid alias bgm"),
        device.log.end());
}

TEST_F(Crash, ARestartSlidesTheCrashedBoardOutAndLeavesPositionDirectionAndAdvancingAlone) {
    live_at(2, 2, DIR_UP);
    spears = 3;
    advancing = true;
    Timer1.set_enabled(true);
    game_tick();
    EXPECT_EQ(spears, 2);
    EXPECT_EQ(slide_kind, SLIDE_FROM_CRASH);
    EXPECT_EQ(direction, DIR_UP);
    // The snapshot holds the crash; the fresh board does not.
    EXPECT_TRUE(Pic_game_sub.pixel(16 * 2 + 8, 16 * 2 + 8) == CRASH);
    EXPECT_FALSE(crash_tile_at(16 * 2 + 8, 16 * 2 + 8));
    EXPECT_EQ(Pic_game_sub.top(), -512);
    EXPECT_EQ(Pic_game.top(), 0);
    EXPECT_EQ(pos_x, 5); // back on the start
    EXPECT_TRUE(stage_live);
    EXPECT_TRUE(Tex_yajirusi.visible());
}

TEST_F(Crash, AMissingCrashSoundGoesStraightOnAndTheSoundIsStoppedFirst) {
    device.missing = {"WAVE24.wav"};
    live_at(12, 10, DIR_UP);
    spears = 1;
    crash_sequence();
    EXPECT_TRUE(Pic_gameover.visible());
    // The wait polled nothing: the game-over music opened right after the failed crash sound.
    ASSERT_GE(device.log.size(), 2u);
    EXPECT_EQ(device.log[0], "open /game/sound/WAVE24.wav alias bgm");
    EXPECT_EQ(device.log[1], "open /game/sound/zannen.mid alias bgm");
}
