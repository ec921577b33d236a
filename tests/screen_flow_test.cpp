/*
 * Plays the game from screen to screen, with simulated presses where a player would click and
 * direct calls where a position has to be set up first. The tests and the game share global state,
 * such as stage_no, spears, direction and the pictures, so a test writes the values it needs
 * before it calls start_stage or begin_advance. Results are read from which picture stands in
 * front and from the device's log of sound commands.
 */
#include "game_fixture.h"

#include "play/game_tick.h"
#include "screens/screen_flow.h"
#include "screens/slide.h"
#include "ui/screen_texts.h"

#include "platform/busy.h"
#include "platform/desktop/mouse_input.h"
#include "platform/event_pump.h"

using namespace lanzette;

using ScreenFlow = GameTest;

namespace {

// What stands in front: the first visible full screen in stacking order.
std::string front_screen() {
    // A screen that has slid away stays visible above the window, so visible() alone is not enough
    // and the top must be 0 as well. The game over picture is asked last and without its position,
    // because it can stay visible behind the others.
    if (Pic_ending.visible() && Pic_ending.top() == 0) return "ending";
    if (Pic_title.visible() && Pic_title.top() == 0) return "title";
    if (Pic_clear.visible() && Pic_clear.top() == 0) return "clear";
    if (Pic_game.visible() && Pic_game.top() == 0) return "stage";
    if (Pic_gameover.visible()) return "gameover";
    return "none";
}

// Both halves of the click are queued before the one pump, which then handles them in order.
void press(int x, int y) {
    platform::push_mouse_button(Form1, true, x, y);
    platform::push_mouse_button(Form1, false, x, y);
    platform::pump_events();
}

} // namespace

TEST_F(ScreenFlow, AWholeGameFromTheTitleThroughSixStagesToTheEndingAndBack) {
    show_title();
    EXPECT_EQ(front_screen(), "title");
    EXPECT_TRUE(Form1.is_shown());
    EXPECT_EQ(stage_no, 1);
    EXPECT_EQ(spears, 3);
    EXPECT_TRUE(bgm_loop);
    press(320, 200); // on the title picture
    for (int stage = 1; stage <= 6; ++stage) {
        SCOPED_TRACE(stage);
        EXPECT_EQ(front_screen(), "stage");
        EXPECT_TRUE(stage_live);
        EXPECT_TRUE(Timer1.enabled());
        EXPECT_TRUE(Tex_yajirusi.visible());
        EXPECT_EQ(device.log.back(), "play bgm notify");
        // Starting a piece logs "open" and then "play", so the file name is in the last entry but
        // one.
        EXPECT_EQ(device.log[device.log.size() - 2],
                  "open /game/sound/" + stage_bgm[stage] + " alias bgm");
        // The couple is put in the cell just right of (5, 5), where the arrow is set facing right,
        // so a single advance clears the stage. The column is the second index.
        stage_map[5][6][stage] = CELL_COUPLE;
        live_at(5, 5, DIR_RIGHT);
        stage_no = static_cast<int16_t>(stage);
        begin_advance();
        release_turn();
        EXPECT_EQ(front_screen(), "clear");
        EXPECT_EQ(Label2.caption(), clear_caption(stage));
        EXPECT_FALSE(Timer1.enabled());
        EXPECT_FALSE(bgm_loop);
        press(320, 100);
    }
    // One past the last stage: the sixth clear leads to the ending instead of a seventh board.
    EXPECT_EQ(stage_no, 7);
    EXPECT_EQ(front_screen(), "ending");
    EXPECT_FALSE(bgm_loop); // the ending plays once
    EXPECT_EQ(device.log[device.log.size() - 2], "open /game/sound/" + bgm_ending + " alias bgm");
    press(10, 500);
    EXPECT_EQ(front_screen(), "title");
    EXPECT_EQ(stage_no, 1);
    EXPECT_EQ(spears, 3);
}

TEST_F(ScreenFlow, ThePressesOfEveryTextOfTheTitleStartTheGame) {
    for (int i : {1, 6, 11, 12}) {
        SCOPED_TRACE(i);
        show_title();
        // Taken anew after each show_title(), since the stage started in the round before has
        // moved the title away. The press lands in the middle of the text, 3 pixels below its
        // upper edge.
        platform::Rect r = Label1[i].visible_rect();
        press(r.x + r.w / 2, r.y + 3);
        EXPECT_EQ(front_screen(), "stage");
        EXPECT_EQ(stage_no, 1);
    }
}

// On a slow machine the slide's movement outlasts its sound. A press made during the
// movement lands on the board while the stage is not live yet: it is refused, and its
// release only turns the arrow.
TEST_F(ScreenFlow, APressDuringASlideThatOutlastsItsSoundIsRefused) {
    show_title();
    for (int16_t kind : {SLIDE_FROM_TITLE, SLIDE_FROM_CLEAR, SLIDE_FROM_CRASH}) {
        SCOPED_TRACE(kind);
        if (kind == SLIDE_FROM_CLEAR) {
            // Brings up the clear screen that this slide moves out. stage_no is then set back so
            // that all three kinds start stage 1.
            stage_clear();
            stage_no = 1;
        }
        slide_kind = kind;
        stage_live = false;
        Timer1.set_enabled(false); // no idle spin to blur the release's turn
        direction = DIR_UP;
        // The piece claims half a second, while the simulated cost stretches the movement to
        // several seconds. That gap is the situation under test.
        device.length_seconds = 0.5;
        device.polls_per_piece = 1000000;
        platform::set_simulated_unit_cost(2e-6); // a title slide of about 3.8 s
        const double before = platform::now_ms();
        // Queued before start_stage(), so the press is already waiting when the slide begins.
        platform::push_mouse_button(Form1, true, 320, 200);
        platform::push_mouse_button(Form1, false, 320, 200);
        start_stage();
        platform::set_simulated_unit_cost(0);
        EXPECT_GT(platform::now_ms() - before, 3000);
        EXPECT_TRUE(stage_live);
        EXPECT_FALSE(advancing);
        EXPECT_EQ(pos_x, 5);
        EXPECT_EQ(pos_y, 5);
        // One turn from up gives right, so the release was handled exactly once while the position
        // stayed at (5, 5).
        EXPECT_EQ(direction, DIR_RIGHT);
        EXPECT_EQ(count("open /game/sound/WAVE21.wav alias bgm"), 1);
        // Also lets the next kind count its slide sound from zero.
        device.log.clear();
        platform::pump_events(); // nothing of the press is left to handle
        EXPECT_EQ(pos_y, 5);
        EXPECT_FALSE(advancing);
    }
}

TEST_F(ScreenFlow, AGameOverScreenStaysBehindEverythingAndANewGameStartsFresh) {
    show_title();
    stage_no = 4;
    start_stage();
    // With one spear left, the failed advance below ends the game instead of only costing a spear.
    spears = 1;
    live_at(2, 2, DIR_UP);
    begin_advance();
    EXPECT_EQ(front_screen(), "gameover");
    EXPECT_TRUE(Label3.visible());
    EXPECT_EQ(Label3.caption(), "ＧＡＭＥ　ＯＶＥＲ．");
    press(320, 300);
    EXPECT_EQ(front_screen(), "title");
    EXPECT_EQ(stage_no, 1);
    EXPECT_EQ(spears, 3);
    EXPECT_TRUE(Timer1.enabled()); // ticks go on after a lost game
    EXPECT_TRUE(Pic_gameover.visible());
}

TEST_F(ScreenFlow, SlidesEndWithTheBoardAtTheTopAndTheOutgoingScreenJustAbove) {
    for (int16_t kind : {SLIDE_FROM_TITLE, SLIDE_FROM_CLEAR, SLIDE_FROM_CRASH}) {
        // All three pictures go back to 0 so that an end position can only come from the slide
        // just run.
        Pic_title.set_top(0);
        Pic_clear.set_top(0);
        Pic_game_sub.set_top(0);
        slide_in(kind);
        platform::Surface& out = kind == SLIDE_FROM_TITLE   ? Pic_title
                                 : kind == SLIDE_FROM_CLEAR ? Pic_clear
                                                            : Pic_game_sub;
        EXPECT_EQ(Pic_game.top(), 0);
        EXPECT_EQ(out.top(), -512);
        EXPECT_TRUE(out.visible());
    }
    // 100 differs from the 0 where a real slide ends, so an unmoved board can be told apart. The
    // log is emptied because the slides above played the same sound.
    Pic_game.set_top(100);
    device.log.clear();
    slide_in(7);
    EXPECT_EQ(Pic_game.top(), 100); // any other kind moves nothing but still plays the sound
    EXPECT_EQ(count("open /game/sound/WAVE21.wav alias bgm"), 1);
}

TEST_F(ScreenFlow, NeitherANewGameNorANewStageResetsTheArrowsDirection) {
    direction = DIR_LEFT;
    show_title();
    start_stage();
    EXPECT_EQ(direction, DIR_LEFT);
    stage_no = 2;
    start_stage();
    EXPECT_EQ(direction, DIR_LEFT);
    // Stages count from 1 and index this table directly, so entry 0 names no piece.
    EXPECT_TRUE(stage_bgm[0].empty());
}
