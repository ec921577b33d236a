/*
 * Drives the arrow through game_tick, begin_advance and release_turn, and checks position,
 * direction, stamina and stage state after each call. Most tests start with live_at, which puts
 * the arrow on a live stage 1 with stamina 10 but leaves the advancing flag alone, so a test sets
 * that flag itself and changes stamina or stage_live only afterwards. The cell (20, 16) has free
 * neighbours on all sides, so a step from there cannot crash.
 */
#include "game_fixture.h"

#include "play/game_tick.h"

#include <map>

using namespace lanzette;

using GameTick = GameTest;

TEST_F(GameTick, ForcedTurnNeverLandsOnTheClockwiseSuccessorAndKeepsTheDirectionOneTimeInThree) {
    for (int16_t before = DIR_UP; before <= DIR_LEFT; ++before) {
        std::map<int16_t, int> finals;
        // The three possible directions are equally likely, so 3000 turns give about 1000 each.
        // The standard deviation is about 26, which leaves the tolerance of 120 ample room.
        for (int i = 0; i < 3000; ++i) {
            live_at(20, 16, before);
            advancing = true;
            stamina = 0;
            game_tick();
            ++finals[direction];
            EXPECT_EQ(Tex_yajirusi.caption(), direction_glyph(direction));
            EXPECT_GE(stamina, 7);
            EXPECT_LE(stamina, 14);
        }
        EXPECT_EQ(finals.count(clockwise(before)), 0u) << before;
        // Checked before finals[before] is read, because operator[] would add a missing key and
        // change the size.
        EXPECT_EQ(finals.size(), 3u);
        EXPECT_NEAR(finals[before], 1000, 120) << before;
    }
}

TEST_F(GameTick, AnAdvancingTickStepsAndSpendsStaminaAndAForcedTurnComesBeforeTheStep) {
    live_at(20, 16, DIR_RIGHT);
    advancing = true;
    stamina = 2;
    game_tick();
    EXPECT_EQ(pos_x, 21);
    EXPECT_EQ(stamina, 1);
    EXPECT_EQ(Tex_yajirusi.left(), 16 * 20);
    EXPECT_EQ(Tex_yajirusi.top(), 16 * 15);
    stamina = 0;
    game_tick();
    // The turn happened first, and the step went the new way.
    int dx = direction == DIR_RIGHT ? 1 : direction == DIR_LEFT ? -1 : 0;
    // The new direction is random, so the expected step is worked out from the direction the tick
    // left behind.
    int dy = direction == DIR_DOWN ? 1 : direction == DIR_UP ? -1 : 0;
    EXPECT_EQ(pos_x, 21 + dx);
    EXPECT_EQ(pos_y, 16 + dy);
}

TEST_F(GameTick, IdleTicksRedrawStaminaAndSpinOnEveryFourthTick) {
    live_at(20, 16, DIR_UP);
    advancing = true;
    game_tick();
    release_turn();
    EXPECT_EQ(direction, DIR_RIGHT);
    std::vector<int16_t> seen;
    for (int tick = 1; tick <= 8; ++tick) {
        // Set to an impossible value before each tick, so a stamina in range proves that this very
        // tick drew it anew.
        stamina = -5;
        game_tick();
        EXPECT_GE(stamina, 7);
        EXPECT_LE(stamina, 14);
        seen.push_back(direction);
    }
    // Ticks 4 and 8 turn the arrow clockwise: right to down, then down to left.
    std::vector<int16_t> expected = {DIR_RIGHT, DIR_RIGHT, DIR_RIGHT, DIR_DOWN,
                                     DIR_DOWN,  DIR_DOWN,  DIR_DOWN,  DIR_LEFT};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Tex_yajirusi.caption(), "←");
}

TEST_F(GameTick, APressStepsAtOnceAndAReleaseThenTurnsKeepingStamina) {
    live_at(20, 16, DIR_DOWN);
    stamina = 9;
    begin_advance();
    EXPECT_TRUE(advancing);
    EXPECT_EQ(pos_y, 17);
    release_turn();
    EXPECT_FALSE(advancing);
    EXPECT_EQ(direction, DIR_LEFT);
    begin_advance();
    // Each press spends one and the release spends none: 9, 8, 7.
    EXPECT_EQ(stamina, 7);
    EXPECT_EQ(pos_x, 19);
}

TEST_F(GameTick, APressOnADeadStageMovesNothingButTheReleaseStillTurns) {
    live_at(20, 16, DIR_LEFT);
    stage_live = false;
    begin_advance();
    EXPECT_FALSE(advancing);
    EXPECT_EQ(pos_x, 20);
    release_turn();
    EXPECT_EQ(direction, DIR_UP);
}

TEST_F(GameTick, AHeldTickOnADeadStageDoesNothing) {
    // On a live stage this tick would force a turn or crash into row 1, so the unchanged values
    // and the empty sound log show that it returned early.
    live_at(2, 2, DIR_UP); // a wall ahead
    advancing = true;
    stage_live = false;
    int16_t spears_before = spears = 2;
    stamina = 0;
    game_tick();
    EXPECT_EQ(pos_y, 2);
    EXPECT_EQ(direction, DIR_UP);
    EXPECT_EQ(stamina, 0);
    EXPECT_EQ(spears, spears_before);
    EXPECT_TRUE(device.log.empty());
}

TEST_F(GameTick, StartCellsAreEnteredAndTheCoupleClearsFromTheCellBefore) {
    live_at(4, 5, DIR_RIGHT);
    Timer1.set_enabled(true);
    advancing = true;
    game_tick();
    EXPECT_EQ(pos_x, 5); // onto the start cell, like an empty one
    // The couple stands at (10, 5), so the next step would enter it: the stage is cleared and the
    // arrow stays at 9.
    live_at(9, 5, DIR_RIGHT);
    advancing = true;
    game_tick();
    EXPECT_EQ(pos_x, 9);
    EXPECT_EQ(slide_kind, SLIDE_FROM_CLEAR);
    EXPECT_FALSE(stage_live);
    EXPECT_EQ(stage_no, 2);
    EXPECT_FALSE(Timer1.enabled());
}

TEST_F(GameTick, AStepOffTheArrayIsAWallAndReadsNothingOutsideIt) {
    // Without the fixture's walls, only the edge of the array can cause the crash: the step goes
    // from row 32 to row 33.
    stage_map = {};
    start_pos[1] = {40, 32};
    spears = 2;
    live_at(40, 32, DIR_DOWN);
    advancing = true;
    game_tick(); // a crash, which restarts the stage
    EXPECT_EQ(spears, 1);
    EXPECT_EQ(slide_kind, SLIDE_FROM_CRASH);
}

TEST_F(GameTick, TheStepPauseRunsAtLeastOnceForAHugeCountAndPlaysForACountOfOne) {
    // Neither extreme may hang or skip the step.
    for (double ticks : {1e300, 1.0}) {
        wait_ticks = ticks;
        live_at(20, 16, DIR_RIGHT);
        advancing = true;
        game_tick();
        EXPECT_EQ(pos_x, 21);
    }
}
