/*
 * Draws tiles and stages in the headless window and reads pixels back to see what landed where.
 * Cells count from 1, so column x starts at pixel 16 * (x - 1), and the arrow is placed by the
 * same rule. The fixture supplies stage 1 and plain tile colours; the tests add their own cells
 * and starts before they call draw_stage.
 */
#include "game_fixture.h"

#include "stage/board.h"

using namespace lanzette;

using Board = GameTest;

TEST_F(Board, TilesComeFromTheSourcePicturesAndTheEmptyAndStartTilesStayBlack) {
    // Black beforehand, so colour in tile 1 can come only from prep_tile, and colour in tile 0 or
    // 2 would betray a stray write.
    for (int i = 0; i < 5; ++i)
        Picture3[i].fill(0x000000);
    ASSERT_TRUE(Picture2[0].load_picture(LANZETTE_SOURCE_DIR "/assets/pictures/wall.bmp"));
    prep_tile(1, 0);
    EXPECT_EQ(Picture3[1].pixel(2, 2), 0xA8A8A8u); // the wall's corner, where the shrink keeps it
    EXPECT_EQ(Picture3[1].pixel(13, 3), 0xFFFFFFu);
    EXPECT_EQ(Picture3[1].pixel(8, 8), 0x000000u); // the hole
    for (int tile : {0, 2})
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(Picture3[tile].pixel(x, y), 0x000000u);
}

TEST_F(Board, CellsLandOnTheirSquaresAndANewStageLeavesNothingOfTheOld) {
    stage_map[1][1][2] = CELL_WALL;
    stage_map[32][40][2] = CELL_COUPLE;
    start_pos[2] = {7, 9};
    Tex_yajirusi.set_visible(false);
    Pic_game.fill(0x123456);
    draw_stage(1);
    int16_t stage = 2;
    draw_stage(stage);
    EXPECT_EQ(Pic_game.pixel(0, 0), WALL);
    EXPECT_EQ(Pic_game.pixel(15, 15), WALL);
    EXPECT_EQ(Pic_game.pixel(16, 0), 0x000000u);
    // The last cell, column 40 and row 32: 16 * 39 = 624 and 16 * 31 = 496.
    EXPECT_EQ(Pic_game.pixel(624, 496), COUPLE);
    EXPECT_EQ(Pic_game.pixel(639, 511), COUPLE);
    // Stage 1's walls round the board are gone.
    EXPECT_EQ(Pic_game.pixel(16 * 5, 0), 0x000000u);
    // Steps of 7 share no factor with 16, so the samples fall on every offset within a tile.
    for (int y = 0; y < 512; y += 7)
        for (int x = 0; x < 640; x += 7)
            ASSERT_NE(Pic_game.pixel(x, y), 0x123456u);
    EXPECT_EQ(pos_x, 7);
    EXPECT_EQ(pos_y, 9);
    EXPECT_EQ(Tex_yajirusi.left(), 16 * 6);
    EXPECT_EQ(Tex_yajirusi.top(), 16 * 8);
    EXPECT_EQ(stage, 2);
}

TEST_F(Board, AStageWithoutAStartPutsTheArrowJustOffTheBoard) {
    start_pos[3] = {0, 0};
    draw_stage(3);
    EXPECT_EQ(pos_x, 0);
    EXPECT_EQ(pos_y, 0);
    EXPECT_EQ(Tex_yajirusi.left(), -16);
    EXPECT_EQ(Tex_yajirusi.top(), -16);
}
