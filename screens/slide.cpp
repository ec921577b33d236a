/*
 * Slides the board in over the outgoing screen, in step with a sound. The kind picks which surface
 * leaves and how long each step is held; an unknown kind moves nothing but still waits for the
 * sound.
 */
#include "screens/slide.h"

#include "platform/busy.h"
#include "sound/sound_channel.h"
#include "state/game_state.h"
#include "ui/game_window.h"

namespace lanzette {

void slide_in(int16_t kind) {
    sound_ctl(SND_STOP, "");
    bgm_loop = false;
    sound_ctl(SND_OPEN_PLAY, se_slide);

    platform::Surface* outgoing = nullptr;
    int count = 0;
    switch (kind) {
    case SLIDE_FROM_TITLE:
        outgoing = &Pic_title;
        count = 5000;
        break;
    case SLIDE_FROM_CLEAR:
        outgoing = &Pic_clear;
        count = 10000;
        break;
    case SLIDE_FROM_CRASH:
        outgoing = &Pic_game_sub;
        count = 10000;
        break;
    default:
        break;
    }
    if (outgoing) {
        outgoing->set_visible(true);
        Pic_game.set_visible(true);
        // The two surfaces stay 512 apart: at v = 512 the old screen is at 0, at v = 0 it is at
        // -512. A count of 5000 spends 5001 times SLIDE_UNITS per step.
        for (int v = 512; v >= 0; --v) {
            for (int i = 0; i <= count; ++i)
                platform::spend(SLIDE_UNITS);
            Pic_game.set_top(v);
            outgoing->set_top(v - 512);
        }
    }
    wait_for_piece_end();
}

} // namespace lanzette
