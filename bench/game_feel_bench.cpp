// Measures how the game feels on this machine, in a real window: the calibration count,
// the arrow's pace while a button is held, the idle spin, the slides and the crash effect.
// Runs every figure at scales 1, 2 and 4 and in full screen, under a display big enough
// for a 2560 x 2048 window with a window manager, e.g. Xvfb -screen 0 2600x2100x24 and
// openbox. Prints one line per figure; then the slides again in rounds that visit every
// view in turn, and each view's slide time against scale 1's in the same round, in seconds
// and in bare busy pauses.
#include "bench_game.h"
#include "platform/busy.h"
#include "platform/clock.h"
#include "platform/event_pump.h"
#include "platform/view.h"
#include "play/crash.h"
#include "play/game_tick.h"
#include "screens/screen_flow.h"
#include "screens/slide.h"
#include "stage/board.h"
#include "state/game_state.h"
#include "ui/game_window.h"
#include "ui/wait_window.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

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

// A busy pause with nothing drawn: this machine's speed of the moment.
double bare_pause_seconds() {
    return seconds_of([] { platform::spend(200000000); });
}

// The three slides one after the other: their seconds, and their length in bare pauses
// measured before and after each, which takes out the drift of the machine's speed.
struct Slides {
    double seconds = 0;
    double in_bare_pauses = 0;
};

Slides slides() {
    Slides all;
    for (auto [name, picture, kind] : {std::tuple{"title", &Pic_title, SLIDE_FROM_TITLE},
                                       std::tuple{"clear", &Pic_clear, SLIDE_FROM_CLEAR},
                                       std::tuple{"crash", &Pic_game_sub, SLIDE_FROM_CRASH}}) {
        picture->set_top(0);
        double before = bare_pause_seconds();
        double start = platform::now_ms();
        slide_in(kind);
        double seconds = (platform::now_ms() - start) / 1000;
        double after = bare_pause_seconds();
        std::printf("slide_from_%s_s %.2f ", name, seconds);
        all.seconds += seconds;
        all.in_bare_pauses += seconds / ((before + after) / 2);
    }
    std::printf("\n");
    return all;
}

// One run of every figure, each name ending in the view it was measured at.
void measure_at(const std::string& at) {
    std::printf("step_with_pause_ms_%s %.1f\n", at.c_str(), step_ms());
    std::printf("arrow_cells_per_second_%s %.1f\n", at.c_str(), cells_per_second());
    std::printf("idle_quarter_turn_ms_%s %.0f\n", at.c_str(), spin_period_ms());
    std::printf("%s: ", at.c_str());
    slides();
    pos_x = 20;
    pos_y = 16;
    spears = 1;
    std::printf("crash_effect_s_%s %.2f\n", at.c_str(), seconds_of(crash_sequence));
}

// Lets the window manager and the display settle after a change of view.
void settle() {
    double start = platform::now_ms();
    while (platform::now_ms() - start < 1000)
        platform::pump_events();
}

std::string name_of(const platform::View& view) {
    return view.fullscreen ? "fullscreen" : "x" + std::to_string(view.scale);
}

void show_in(const platform::View& view) {
    platform::set_view(view);
    settle();
}

} // namespace

// Every figure at scales 1, 2 and 4 and in full screen; then the slides in rounds. This
// machine's speed drifts by as much as twice over seconds, so each view is compared with
// scale 1 in the same round, and the median of the rounds is the figure.
int main() {
    constexpr int ROUNDS = 8;
    layout_wait_window();
    Form0.show();
    calibrate_wait();
    Form0.unload();
    show_silent_title();
    std::printf("wait_ticks %.0f\n", wait_ticks);
    const std::vector<platform::View> views = {platform::View{1, false}, platform::View{2, false},
                                               platform::View{4, false}, platform::View{1, true}};
    for (const platform::View& view : views) {
        show_in(view);
        measure_at(name_of(view));
    }
    std::vector<std::vector<double>> ratios(views.size());
    std::vector<std::vector<double>> steady_ratios(views.size());
    for (int round = 0; round < ROUNDS; ++round) {
        // Each round starts at another view, so that no view always follows the same one.
        std::vector<Slides> measured(views.size());
        for (std::size_t i = 0; i < views.size(); ++i) {
            std::size_t v = (round + i) % views.size();
            show_in(views[v]);
            std::printf("round %d %s: ", round + 1, name_of(views[v]).c_str());
            measured[v] = slides();
        }
        for (std::size_t v = 1; v < views.size(); ++v) {
            ratios[v].push_back(measured[v].seconds / measured[0].seconds);
            steady_ratios[v].push_back(measured[v].in_bare_pauses / measured[0].in_bare_pauses);
        }
    }
    for (std::size_t v = 1; v < views.size(); ++v)
        for (auto [what, r] :
             {std::pair{"seconds", &ratios[v]}, std::pair{"in_bare_pauses", &steady_ratios[v]}}) {
            std::sort(r->begin(), r->end());
            std::printf("slides_ratio_to_x1_%s_%s median %.3f [%.3f %.3f]\n",
                        name_of(views[v]).c_str(), what, (*r)[r->size() / 2], r->front(),
                        r->back());
        }
    return 0;
}
