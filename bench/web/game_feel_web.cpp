// How the game feels in the page, measured by the desktop's game_feel_bench's own code
// (bench/game_feel.h) on the web front end: the page's turns, pumps and presents stand where
// the desktop's are. Runs once the player's click has taken the start cover away, as a game
// is played, at the scale the page chose; prints the figures on the console, then "done".
// bench/web/game_feel_web.py builds it and compares its figures with the desktop's.
#include "bench/bench_game.h"
#include "bench/game_feel.h"

#include <emscripten.h>

#include <cstdio>

namespace {

bool started = false;

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void game_feel_start() {
    started = true;
}

int main() {
    EM_ASM(Page.onSoundUnlock(function() { Module._game_feel_start(); }));
    while (!started)
        emscripten_sleep(10);
    game_feel::calibrate();
    show_silent_title();
    game_feel::measure_at("page");
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}
