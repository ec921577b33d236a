// Measures how the game feels on this machine, in a real window: the calibration count,
// the arrow's pace while a button is held, the idle spin, the slides and the crash effect.
// Runs every figure at scales 1, 2 and 4 and in full screen, under a display big enough
// for a 2560 x 2048 window with a window manager, e.g. Xvfb -screen 0 2600x2100x24 and
// openbox. Prints one line per figure.
#include "app/game_state.h"
#include "bench_game.h"
#include "platform/clock.h"
#include "platform/event_pump.h"
#include "platform/view.h"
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

// One run of every figure, each name ending in the view it was measured at.
void measure_at(const std::string& at, double& slide_seconds) {
    std::printf("step_with_pause_ms_%s %.1f\n", at.c_str(), step_ms());
    std::printf("arrow_cells_per_second_%s %.1f\n", at.c_str(), cells_per_second());
    std::printf("idle_quarter_turn_ms_%s %.0f\n", at.c_str(), spin_period_ms());
    Pic_title.set_top(0);
    double title = seconds_of([] { slide_in(SLIDE_FROM_TITLE); });
    Pic_clear.set_top(0);
    double clear = seconds_of([] { slide_in(SLIDE_FROM_CLEAR); });
    Pic_game_sub.set_top(0);
    double crash = seconds_of([] { slide_in(SLIDE_FROM_CRASH); });
    std::printf("slide_from_title_s_%s %.2f\nslide_from_clear_s_%s %.2f\n"
                "slide_from_crash_s_%s %.2f\n",
                at.c_str(), title, at.c_str(), clear, at.c_str(), crash);
    pos_x = 20;
    pos_y = 16;
    spears = 1;
    std::printf("crash_effect_s_%s %.2f\n", at.c_str(), seconds_of(crash_sequence));
    slide_seconds = title + clear + crash;
}

// Lets the window manager and the display settle after a change of view.
void settle() {
    double start = platform::now_ms();
    while (platform::now_ms() - start < 500)
        platform::pump_events();
}

} // namespace

// Every figure at scales 1, 2 and 4 and in full screen, in one run: the pace must not
// change with the view. The display must hold a 2560 x 2048 window.
int main() {
    layout_wait_window();
    Form0.show();
    calibrate_wait();
    Form0.unload();
    show_silent_title();
    std::printf("wait_ticks %.0f\n", wait_ticks);
    double at_1 = 0;
    for (platform::View view : {platform::View{1, false}, platform::View{2, false},
                                platform::View{4, false}, platform::View{1, true}}) {
        platform::set_view(view);
        settle();
        std::string at = view.fullscreen ? "fullscreen" : "x" + std::to_string(view.scale);
        double slides = 0;
        measure_at(at, slides);
        if (view.scale == 1 && !view.fullscreen) at_1 = slides;
        std::printf("slides_ratio_to_x1_%s %.3f\n", at.c_str(), slides / at_1);
    }
    return 0;
}
