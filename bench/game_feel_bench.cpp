// Measures how the game feels on this machine, in a real window: the calibration count,
// the arrow's pace while a button is held, the idle spin, the slides and the crash effect
// (game_feel.h, shared with the page's game_feel_web). Runs every figure at scales 1, 2 and
// 4 and in full screen, under a display big enough for a 2560 x 2048 window with a window
// manager, e.g. Xvfb -screen 0 2600x2100x24 and openbox. Prints one line per figure; then
// the slides again in rounds that visit every view in turn, and each view's slide time
// against scale 1's in the same round, in seconds and in bare busy pauses.
//   game_feel_bench          every view, then the rounds
//   game_feel_bench --x1     scale 1 in a window alone, no rounds: the figures once, as the
//                            page's benchmark (bench/web/game_feel_web.py) compares them
#include "bench_game.h"
#include "game_feel.h"
#include "platform/view.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string name_of(const platform::View& view) {
    return view.fullscreen ? "fullscreen" : "x" + std::to_string(view.scale);
}

void show_in(const platform::View& view) {
    platform::set_view(view);
    game_feel::settle();
}

} // namespace

// Every figure at scales 1, 2 and 4 and in full screen; then the slides in rounds. This
// machine's speed drifts by as much as twice over seconds, so each view is compared with
// scale 1 in the same round, and the median of the rounds is the figure.
int main(int argc, char** argv) {
    const bool x1_only = argc == 2 && std::string(argv[1]) == "--x1";
    if (argc > 1 && !x1_only) {
        std::fprintf(stderr, "usage: %s [--x1]\n", argv[0]);
        return 2;
    }
    constexpr int ROUNDS = 8;
    game_feel::calibrate();
    show_silent_title();
    std::vector<platform::View> views = {platform::View{1, false}};
    if (!x1_only)
        views.insert(views.end(),
                     {platform::View{2, false}, platform::View{4, false}, platform::View{1, true}});
    for (const platform::View& view : views) {
        show_in(view);
        game_feel::measure_at(name_of(view));
    }
    if (x1_only) return 0;
    std::vector<std::vector<double>> ratios(views.size());
    std::vector<std::vector<double>> steady_ratios(views.size());
    for (int round = 0; round < ROUNDS; ++round) {
        // Each round starts at another view, so that no view always follows the same one.
        std::vector<game_feel::Slides> measured(views.size());
        for (std::size_t i = 0; i < views.size(); ++i) {
            std::size_t v = (round + i) % views.size();
            show_in(views[v]);
            std::printf("round %d %s: ", round + 1, name_of(views[v]).c_str());
            measured[v] = game_feel::slides();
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
