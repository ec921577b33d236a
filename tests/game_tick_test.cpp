#include "game_fixture.h"

#include "play/game_tick.h"

#include "platform/clock.h"
#include "platform/desktop/mouse_input.h"
#include "platform/event_pump.h"

#include <chrono>
#include <map>
#include <thread>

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

// A player's hand in real time: the step's pause really passes, the button comes up while it
// lasts or after, and the game's tick falls due meanwhile, as it does in play.
class HandInRealTime : public GameTest {
  protected:
    static constexpr double STEP_PAUSE_MS = 150;

    void SetUp() override {
        GameTest::SetUp();
        platform::set_simulated_time(false);
        pace_step_pause();
        Form1.show();
        live_at(20, 16, DIR_RIGHT);
        stamina = 100; // no forced turn to blur the count
        Timer1.set_enabled(true);
    }

    // Sets the pace so that a step's pause lasts about STEP_PAUSE_MS here: a step timed at a
    // guessed pace scales it, twice over.
    static void pace_step_pause() {
        wait_ticks = 1e4;
        for (int round = 0; round < 2; ++round) {
            live_at(20, 16, DIR_RIGHT);
            advancing = true;
            const double start = platform::now_ms();
            game_tick();
            wait_ticks *= (platform::now_ms() - start) / STEP_PAUSE_MS;
        }
        advancing = false;
    }

    // Presses on the board, lets go after held_ms from another thread, and pumps until the
    // release has been taken and one more tick has come.
    static void hold(int held_ms) {
        platform::push_mouse_button(Form1, true, 100, 400);
        std::thread hand([held_ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(held_ms));
            platform::push_mouse_button(Form1, false, 100, 400);
        });
        platform::pump_events();
        while (advancing)
            platform::pump_events_waiting();
        hand.join();
        const double after = platform::now_ms() + Timer1.period_ms();
        while (platform::now_ms() < after)
            platform::pump_events_waiting();
    }
};

TEST_F(HandInRealTime, ATapShorterThanAStepsPauseStepsOnceThenTurnsAQuarter) {
    hold(20);
    EXPECT_EQ(pos_x, 21);
    EXPECT_EQ(pos_y, 16);
    EXPECT_EQ(direction, DIR_DOWN);
}

TEST_F(HandInRealTime, AHoldStepsOnEveryTickUntilTheReleaseThenTurnsAQuarter) {
    const int held_ms = static_cast<int>(8 * STEP_PAUSE_MS);
    hold(held_ms);
    // A step at the press, then one a tick for as long as the button stays down: each pause
    // outlasts a tick, so the next step comes as it ends (later on a loaded machine).
    EXPECT_GE(pos_x, 23);
    EXPECT_LE(pos_x, 20 + 2 + held_ms / Timer1.period_ms());
    EXPECT_EQ(pos_y, 16);
    EXPECT_EQ(direction, DIR_DOWN);
}
