// Measures how the game feels on this machine, in a real window: the calibration count,
// the arrow's pace while a button is held, the idle spin, the slides and the crash effect.
// Run under a display (Xvfb will do). Prints one line per figure.
#include "app/game_state.h"
#include "bench_game.h"
#include "platform/clock.h"
#include "platform/event_pump.h"
#include "play/crash.h"
#include "play/game_tick.h"
#include "screens/screen_flow.h"
#include "screens/slide.h"
#include "stage/board.h"
#include "ui/game_window.h"
#include "ui/wait_window.h"

#include <cstdio>
#include <string>

using namespace lanzette;

namespace {

double seconds_of(void (*work)()) {
    double start = platform::now_ms();
    work();
    return (platform::now_ms() - start) / 1000;
}

void live_step() {
    pos_x = 20;
    pos_y = 16;
    direction = DIR_RIGHT;
    stamina = 10;
    stage_live = true;
    advancing = true;
    game_tick();
    advancing = false;
}

// Holds the button on an open board for a while and counts the steps.
double cells_per_second() {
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
        if (pos_x != x || pos_y != y) {
            ++steps;
            // Keep the arrow in the middle of the empty board.
            pos_x = x;
            pos_y = y;
        }
    }
    release_turn();
    return steps / ((platform::now_ms() - start) / 1000);
}

// One step on an open board, the pause after it included.
double step_ms() {
    live_step();
    double start = platform::now_ms();
    for (int i = 0; i < 10; ++i)
        live_step();
    return (platform::now_ms() - start) / 10;
}

double spin_period_ms() {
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
    return (platform::now_ms() - start) / turns;
}

} // namespace

int main() {
    layout_wait_window();
    Form0.show();
    calibrate_wait();
    Form0.unload();
    show_silent_title();
    std::printf("wait_ticks %.0f\n", wait_ticks);
    std::printf("step_with_pause_ms %.1f\n", step_ms());
    std::printf("arrow_cells_per_second %.1f\n", cells_per_second());
    std::printf("idle_quarter_turn_ms %.0f\n", spin_period_ms());
    Pic_title.set_top(0);
    std::printf("slide_from_title_s %.2f\n", seconds_of([] { slide_in(SLIDE_FROM_TITLE); }));
    Pic_clear.set_top(0);
    std::printf("slide_from_clear_s %.2f\n", seconds_of([] { slide_in(SLIDE_FROM_CLEAR); }));
    Pic_game_sub.set_top(0);
    std::printf("slide_from_crash_s %.2f\n", seconds_of([] { slide_in(SLIDE_FROM_CRASH); }));
    pos_x = 20;
    pos_y = 16;
    spears = 1;
    std::printf("crash_effect_s %.2f\n", seconds_of(crash_sequence));
    return 0;
}
