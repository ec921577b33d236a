#include "game_fixture.h"
#include "screens/screen_flow.h"

using namespace lanzette;

namespace {

class FirstStage : public GameTest {
  protected:
    void TearDown() override {
        set_first_stage(1);
        GameTest::TearDown();
    }
};

// A stage author's --stage: the title still shows, and the game it starts begins on the
// chosen stage, also after a game over; without it, on stage 1.
TEST_F(FirstStage, NewGamesStartOnTheChosenStageFromTheTitle) {
    for (int16_t first : {3, 6, 1}) {
        set_first_stage(first);
        start_pos[first] = {5, 5};
        stage_map[5][5][first] = CELL_START;
        show_title();
        EXPECT_TRUE(Pic_title.visible()) << first;
        EXPECT_EQ(stage_no, first);
        start_stage();
        EXPECT_EQ(stage_no, first);
        EXPECT_EQ(pos_x, 5);
        game_over();
        show_title();
        EXPECT_EQ(stage_no, first) << "after a game over";
    }
}

} // namespace
