/*
 * Holds the variables that the game's procedures share, with a reset for all of them and two
 * helpers that give a direction's successor and glyph.
 */
#include "state/game_state.h"

namespace lanzette {

int16_t stage_no;
StageMap stage_map;
int16_t pos_x;
int16_t pos_y;
int16_t direction;
int16_t stamina;
int16_t spears;
int16_t spin_count;
std::array<StartPos, STAGE_COUNT + 1> start_pos;
bool advancing;
int16_t slide_kind;
double wait_ticks;
std::array<std::string, STAGE_COUNT + 1> stage_bgm;
std::string bgm_title;
std::string bgm_ending;
std::string se_crash;
std::string bgm_gameover;
std::string bgm_clear;
std::string se_slide;
bool stage_live;
bool bgm_open;
bool bgm_loop;
bool bgm_playing;
std::string app_path;
int16_t font_size;

// A variable added above needs a line here too, or its value carries over into the next run.
// app_path is emptied as well, so it must be set again before load_stages can find the program's
// folder.
void reset_game_state() {
    stage_no = 0;
    stage_map = {};
    pos_x = pos_y = 0;
    direction = 0;
    stamina = spears = spin_count = 0;
    start_pos = {};
    advancing = false;
    slide_kind = 0;
    wait_ticks = 0;
    stage_bgm = {};
    bgm_title = bgm_ending = se_crash = bgm_gameover = bgm_clear = se_slide = "";
    stage_live = bgm_open = bgm_loop = bgm_playing = false;
    app_path = "";
    font_size = 0;
}

int16_t clockwise(int16_t dir) {
    if (dir == DIR_UP || dir == DIR_RIGHT || dir == DIR_DOWN) return static_cast<int16_t>(dir + 1);
    // DIR_LEFT wraps round to DIR_UP, and so does 0, the direction after a reset.
    return DIR_UP;
}

const char* direction_glyph(int16_t dir) {
    switch (dir) {
    case DIR_UP:
        return "↑";
    case DIR_RIGHT:
        return "→";
    case DIR_DOWN:
        return "↓";
    case DIR_LEFT:
        return "←";
    default:
        // An empty string instead of null, so the result can be used as text for any value.
        return "";
    }
}

} // namespace lanzette
