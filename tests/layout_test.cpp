/*
 * Pins the positions, sizes and captions that the layout gives the game's windows, pictures and
 * labels, along with the rounding behind the centring. GameTest prepares the game window for the
 * Layout tests, which then read the global controls; some change a value and lay the window out
 * again. The wait window's tests lay out and unload their own form. The last two tests check the
 * program's folder and that the lock of a running game keeps another process out.
 */
#include "game_fixture.h"

#include "platform/desktop/instance_lock.h"
#include "platform/metrics.h"
#include "seam/program.h"
#include "ui/set_bounds.h"
#include "ui/wait_window.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

using namespace lanzette;

TEST(Rounding, HalvesGoToTheEvenWholeNumber) {
    struct Case {
        double value;
        int16_t rounded;
    };
    for (Case c : {Case{14.4, 14},
                   {14.6, 15},
                   {14.5, 14},
                   {15.5, 16},
                   {169.5, 170},
                   {168.5, 168},
                   {-0.5, 0},
                   {-1.5, -2}})
        EXPECT_EQ(round_even(c.value), c.rounded) << c.value;
}

using Layout = GameTest;

TEST_F(Layout, TheGameWindowHasA640By512DrawingAreaCentredOnTheScreen) {
    EXPECT_EQ(font_size, 15);
    EXPECT_EQ(Form1.inner_width(), 640);
    EXPECT_EQ(Form1.inner_height(), 512);
    // The expected value is narrowed to float because the form's position is held in single
    // precision; a double with more digits would not compare equal.
    EXPECT_DOUBLE_EQ(
        Form1.outer_left(),
        static_cast<float>((platform::screen_width_twips() - Form1.outer_width()) / 2));
    EXPECT_DOUBLE_EQ(
        Form1.outer_top(),
        static_cast<float>((platform::screen_height_twips() - Form1.outer_height()) / 2));
    // Laid out again, the frame carries over and nothing drifts.
    double width = Form1.outer_width();
    // A second layout starts from a window that already has its frame, so adding the frame's size
    // twice would show as a wider window.
    layout_game_window();
    EXPECT_DOUBLE_EQ(Form1.outer_width(), width);
    for (platform::Control* c : std::initializer_list<platform::Control*>{
             &Pic_title, &Pic_game, &Pic_clear, &Pic_gameover, &Pic_ending, &Pic_game_sub}) {
        EXPECT_EQ(c->width(), 640);
        EXPECT_EQ(c->height(), 512);
        EXPECT_EQ(c->left(), 0);
    }
    // Starts where the 512-high drawing area ends, so this picture is outside the visible part.
    EXPECT_EQ(Pic_game_sub.top(), 512);
    EXPECT_EQ(Tex_yajirusi.width(), 16);
    EXPECT_EQ(Tex_yajirusi.height(), 16);
}

TEST_F(Layout, TitleLabelsStandOnTheirLinesInTheirSizes) {
    // Entry 0 is a filler, since the labels count from 1.
    const int tops[] = {0, 5, 60, 90, 150, 180, 210, 240, 300, 330, 360, 420, 450};
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        const platform::Label& label = Label1[i];
        EXPECT_EQ(label.top(), tops[i]);
        EXPECT_EQ(label.height(), i >= 11 ? 60 : 30);
        bool left_50 = (i >= 3 && i <= 5) || (i >= 8 && i <= 10);
        // A label 201 wide leaves 439, half of which is 219.5, and goes to 220; one 203 wide
        // leaves 437, and 218.5 goes to 218.
        EXPECT_EQ(label.left(), left_50 ? 50 : round_even((640 - label.width()) / 2.0));
        EXPECT_TRUE(label.visible());
    }
    EXPECT_DOUBLE_EQ(Label1[1].font_size(), 15);
    EXPECT_DOUBLE_EQ(Label1[11].font_size(), 10.5);
    EXPECT_DOUBLE_EQ(Label1[12].font_size(), 7.5);
    EXPECT_EQ(Label1[1].caption(), "[ランツェット］");
    EXPECT_EQ(Label1[8].caption(), "[ルール]　マウスのボタンを押してる間、前進します。ただし");
    // 192 is (640 - 256) / 2, so the picture is centred.
    EXPECT_EQ(title.left(), 192);
    EXPECT_EQ(title.top(), 60);
    EXPECT_EQ(title.width(), 256);
}

TEST_F(Layout, TheWaitCountShowsAsAPlainWholeNumber) {
    // 1e7 is there because a default number format might turn to an exponent for it.
    for (auto [ticks, text] :
         {std::pair{1.0, "wait =1"}, {1234.0, "wait =1234"}, {1e7, "wait =10000000"}}) {
        // The layout writes the count into the caption, so the value has to be set before it.
        wait_ticks = ticks;
        layout_game_window();
        EXPECT_EQ(Label1[12].caption(), text);
    }
}

TEST_F(Layout, ClearAndGameOverTextsAreCentredForTheirStoredCaption) {
    EXPECT_EQ(Label3.caption(), "ＧＡＭＥ　ＯＶＥＲ．");
    EXPECT_EQ(Label3.top(), 200);
    EXPECT_EQ(Label2.top(), 200);
    EXPECT_DOUBLE_EQ(Label2.font_size(), 15);
    // A label that fits itself to a new text keeps its centre.
    EXPECT_NEAR(Label3.left() + Label3.width() / 2.0, 320, 2);
    EXPECT_FALSE(Label2.visible());
}

TEST_F(Layout, EndingLabelsAreCentredOnTheirLines) {
    const int tops[] = {0, 5, 90, 150, 180, 210, 240, 270, 300, 330, 360, 390, 420, 450};
    for (int i = 1; i <= 13; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Label4[i].top(), tops[i]);
        EXPECT_EQ(Label4[i].height(), 30);
        EXPECT_EQ(Label4[i].left(), round_even((640 - Label4[i].width()) / 2.0));
        EXPECT_DOUBLE_EQ(Label4[i].font_size(), i == 2 ? 7.5 : i >= 7 ? 10.5 : 15);
    }
    EXPECT_EQ(Label4[2].caption(), "ENDNIG MUSIC…「クリスマスなんて嫌いだ」");
}

TEST(WaitWindow, Is300By80WithItsMessageCentredAt22AndAHalfPoints) {
    layout_wait_window();
    EXPECT_EQ(Form0.inner_width(), 300);
    EXPECT_EQ(Form0.inner_height(), 80);
    EXPECT_DOUBLE_EQ(form0::Label1.font_size(), 22.5);
    EXPECT_EQ(form0::Label1.caption(), "Wait a moment...");
    // The tolerance allows for whole-pixel positions: when the space left over is odd, the centre
    // is half a pixel off.
    EXPECT_NEAR(form0::Label1.left() + form0::Label1.width() / 2.0, 150, 1);
    EXPECT_NEAR(form0::Label1.top() + form0::Label1.height() / 2.0, 40, 1);
    // Form0 is global, so it is unloaded here rather than left for the next test.
    Form0.unload();
}

TEST(WaitWindow, CalibrationCountsAtLeastOneWholeTick) {
    // Calibration measures how the machine really runs, so it needs the real clock instead of the
    // simulated one.
    platform::set_simulated_time(false);
    layout_wait_window();
    calibrate_wait();
    Form0.unload();
    EXPECT_GE(wait_ticks, 1);
    EXPECT_EQ(wait_ticks, std::floor(wait_ticks));
    // The timer that served the calibration must not go on running after it.
    EXPECT_FALSE(movewait_timer.enabled());
}

TEST(StartUp, TheProgramFolderEndsInASlash) {
    std::string folder = platform::program_folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // Joins the file name straight on, which works because the folder ends in a slash.
    EXPECT_TRUE(std::filesystem::exists(folder + "lanzette_desktop_tests"));
}

TEST(StartUp, OneInstanceHoldsALockInTheUsersRuntimeFolder) {
    std::string folder = std::filesystem::temp_directory_path() / "lanzette-lock-test";
    std::filesystem::create_directories(folder);
    // Must be set before the lock is taken, since the runtime folder is the first place tried.
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    // False means that this process has now taken the lock, and it keeps it while the command
    // below tries.
    EXPECT_FALSE(platform::another_instance_running());
    // With -n, flock gives up at once with a failure instead of waiting for the lock.
    std::string other = "flock -n '" + folder + "/lanzette.lock' true";
    EXPECT_NE(std::system(other.c_str()), 0); // another process cannot take it
}
