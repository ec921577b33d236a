// The game's state as the browser tests and the benchmark read it, through the module:
// Module.UTF8ToString(Module._lanzette_game_state()) is a JSON object. It only reads.
#include "state/game_state.h"

#include <emscripten.h>

#include <cstdio>

extern "C" EMSCRIPTEN_KEEPALIVE const char* lanzette_game_state() {
    using namespace lanzette;
    static char text[256];
    std::snprintf(text, sizeof text,
                  "{\"stage\":%d,\"spears\":%d,\"x\":%d,\"y\":%d,\"direction\":%d,"
                  "\"stamina\":%d,\"live\":%s,\"advancing\":%s,\"slide\":%d,\"wait_ticks\":%.0f,"
                  "\"bgm_playing\":%s}",
                  stage_no, spears, pos_x, pos_y, direction, stamina, stage_live ? "true" : "false",
                  advancing ? "true" : "false", slide_kind, wait_ticks,
                  bgm_playing ? "true" : "false");
    return text;
}
