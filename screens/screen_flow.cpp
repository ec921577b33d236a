/*
 * Moves the game between title, stage, clear, game over and ending by showing one picture, hiding
 * another and changing the music. The screens share stage_no, slide_kind, bgm_loop and stage_live
 * with play. Whoever leads to start_stage sets slide_kind first.
 */
#include "screens/screen_flow.h"

#include "platform/raster.h"
#include "screens/slide.h"
#include "seam/program.h"
#include "sound/sound_channel.h"
#include "stage/board.h"
#include "state/game_state.h"
#include "ui/game_window.h"
#include "ui/screen_texts.h"
#include "ui/set_bounds.h"

namespace lanzette {

namespace {

int16_t first_stage = 1;

} // namespace

void set_first_stage(int16_t stage) {
    first_stage = stage;
}

void show_title() {
    Form1.show();
    set_bounds(Pic_title, 640, 512, 0, 0);
    title.set_visible(true);
    Pic_title.set_visible(true);
    Pic_title.set_focus();
    Pic_ending.set_visible(false);
    stage_no = first_stage;
    spears = 3;
    sound_ctl(SND_STOP, "");
    bgm_loop = true;
    sound_ctl(SND_OPEN_PLAY, bgm_title);
    slide_kind = SLIDE_FROM_TITLE;
}

void start_stage() {
    advancing = false;
    platform::stretch_blt(Pic_game_sub, 0, 0, 640, 512, Pic_game, 0, 0, 640, 512);
    draw_stage(stage_no);
    slide_in(slide_kind);
    Tex_yajirusi.set_visible(true);
    advancing = false;
    Timer1.set_enabled(true);
    Pic_game.set_focus();
    sound_ctl(SND_STOP, "");
    bgm_loop = true;
    sound_ctl(SND_OPEN_PLAY, stage_bgm[stage_no]);
    // Set last: after a crash or a clear it stays false through the slide, so presses made
    // meanwhile do not move the arrow.
    stage_live = true;
}

void stage_clear() {
    stage_live = false;
    sound_ctl(SND_STOP, "");
    bgm_loop = false;
    sound_ctl(SND_OPEN_PLAY, bgm_clear);
    Tex_yajirusi.set_visible(false);
    Timer1.set_enabled(false);
    Label2.set_caption(clear_caption(stage_no));
    set_bounds(Pic_clear, 640, 512, 0, 0);
    Pic_clear.set_visible(true);
    Label2.set_visible(true);
    Pic_game.set_visible(false);
    Pic_clear.set_focus();
    // Raised once the caption has used the old number. After the last stage it is STAGE_COUNT + 1,
    // by which clear_next knows to show the ending.
    stage_no = static_cast<int16_t>(stage_no + 1);
}

void clear_next() {
    if (stage_no <= STAGE_COUNT) {
        start_stage();
        return;
    }
    // bgm_loop is still false here, from stage_clear.
    sound_ctl(SND_STOP, "");
    sound_ctl(SND_OPEN_PLAY, bgm_ending);
    Pic_ending.set_visible(true);
    Pic_clear.set_visible(false);
    Pic_ending.set_focus();
}

// Timer1 runs on here, unlike in stage_clear; the false stage_live from the crash keeps a held
// button from advancing.
void game_over() {
    Label3.set_visible(true);
    Pic_gameover.set_visible(true);
    Pic_game.set_visible(false);
    Pic_gameover.set_focus();
    sound_ctl(SND_STOP, "");
    bgm_loop = false;
    sound_ctl(SND_OPEN_PLAY, bgm_gameover);
}

void close_request() {
    sound_ctl(SND_STOP, "");
    platform::end_program(0);
}

} // namespace lanzette
