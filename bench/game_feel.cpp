/*
 * Times the game's own procedures in its real window and prints the figures. The functions set the
 * shared game state directly, such as position, direction and the stage flags, then call a step,
 * slide or effect, or pump events for a fixed time and count changes. They leave that state
 * altered, so each sets up what it depends on. The window must already be laid out before
 * measure_at runs.
 */
#include "game_feel.h"

#include "platform/busy.h"
#include "platform/clock.h"
#include "platform/event_pump.h"
#include "play/crash.h"
#include "play/game_tick.h"
#include "screens/slide.h"
#include "stage/board.h"
#include "state/game_state.h"
#include "ui/game_window.h"
#include "ui/wait_window.h"

#include <cstdio>
#include <tuple>

using namespace lanzette;

namespace game_feel {

double seconds_of(void (*work)()) {
    double start = platform::now_ms();
    work();
    return (platform::now_ms() - start) / 1000;
}

void calibrate() {
    layout_wait_window();
    Form0.show();
    calibrate_wait();
    Form0.unload();
    std::printf("wait_ticks %.0f\n", wait_ticks);
}

namespace {

void live_step() {
    // Position, direction and stamina are set anew so that repeated steps start alike and the
    // arrow neither tires nor travels.
    pos_x = 20;
    pos_y = 16;
    direction = DIR_RIGHT;
    stamina = 10;
    stage_live = true;
    advancing = true;
    game_tick();
    advancing = false;
}

} // namespace

double cells_per_second() {
    // An empty map leaves nothing in the arrow's way.
    stage_map = {};
    start_pos[1] = {20, 16};
    stage_no = 1;
    draw_stage(stage_no);
    stage_live = true;
    Timer1.set_enabled(true);
    int steps = 0;
    int16_t x = pos_x;
    int16_t y = pos_y;
    double start = platform::now_ms();
    begin_advance();
    while (platform::now_ms() - start < 3000) {
        platform::pump_events();
        // A change on either axis counts as one cell, however far the arrow went during that pump.
        if (pos_x != x || pos_y != y) {
            ++steps;
            // Keep the arrow in the middle of the empty board.
            pos_x = x;
            pos_y = y;
        }
    }
    release_turn();
    // Divides by the time really passed, as the last pump may run beyond three seconds: 45 steps
    // in 3.0 s give 15.
    return steps / ((platform::now_ms() - start) / 1000);
}

double step_ms() {
    // One step goes untimed, so first-use costs stay out of the mean of the ten that follow.
    live_step();
    double start = platform::now_ms();
    for (int i = 0; i < 10; ++i)
        live_step();
    return (platform::now_ms() - start) / 10;
}

double spin_period_ms() {
    // The flags are cleared because the step and pace measurements leave the stage live.
    stage_live = false;
    advancing = false;
    int turns = 0;
    int16_t dir = direction;
    double start = platform::now_ms();
    while (platform::now_ms() - start < 3000) {
        platform::pump_events();
        if (direction != dir) {
            ++turns;
            dir = direction;
        }
    }
    // Mean time per change of direction: 12 turns in 3000 ms give 250.
    return (platform::now_ms() - start) / turns;
}

double bare_pause_seconds() {
    return seconds_of([] { platform::spend(200000000); });
}

Slides slides() {
    Slides all;
    for (auto [name, picture, kind] : {std::tuple{"title", &Pic_title, SLIDE_FROM_TITLE},
                                       std::tuple{"clear", &Pic_clear, SLIDE_FROM_CLEAR},
                                       std::tuple{"crash", &Pic_game_sub, SLIDE_FROM_CRASH}}) {
        // Each slide starts with its picture back at the top.
        picture->set_top(0);
        double before = bare_pause_seconds();
        double start = platform::now_ms();
        slide_in(kind);
        double seconds = (platform::now_ms() - start) / 1000;
        double after = bare_pause_seconds();
        std::printf("slide_from_%s_s %.2f ", name, seconds);
        all.seconds += seconds;
        // Divides by the mean of the two pauses: a slide of 3 s between pauses of 0.4 s and 0.6 s
        // adds 6.
        all.in_bare_pauses += seconds / ((before + after) / 2);
    }
    std::printf("\n");
    return all;
}

void measure_at(const std::string& at) {
    std::printf("step_with_pause_ms_%s %.1f\n", at.c_str(), step_ms());
    std::printf("arrow_cells_per_second_%s %.1f\n", at.c_str(), cells_per_second());
    std::printf("idle_quarter_turn_ms_%s %.0f\n", at.c_str(), spin_period_ms());
    std::printf("%s: ", at.c_str());
    slides();
    // The earlier figures move the arrow, so the crash gets a fixed place and spear count for
    // comparable runs.
    pos_x = 20;
    pos_y = 16;
    spears = 1;
    std::printf("crash_effect_s_%s %.2f\n", at.c_str(), seconds_of(crash_sequence));
}

void settle() {
    double start = platform::now_ms();
    // Pumps instead of sleeping, so that window events are handled meanwhile.
    while (platform::now_ms() - start < 1000)
        platform::pump_events();
}

} // namespace game_feel
