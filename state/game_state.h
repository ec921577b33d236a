#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lanzette {

enum Direction : int16_t { DIR_UP = 1, DIR_RIGHT = 2, DIR_DOWN = 3, DIR_LEFT = 4 };
enum CellCode : int16_t { CELL_EMPTY = 0, CELL_WALL = 1, CELL_START = 2, CELL_COUPLE = 3 };
enum SlideKind : int16_t { SLIDE_FROM_TITLE = 1, SLIDE_FROM_CLEAR = 2, SLIDE_FROM_CRASH = 3 };

constexpr int BOARD_ROWS = 32;
constexpr int BOARD_COLUMNS = 40;
constexpr int STAGE_COUNT = 6;

struct StartPos {
    int16_t x = 0;
    int16_t y = 0;
};

// Indexed [row y][column x][stage]; row 0, column 0 and stage 0 are never filled.
using StageMap =
    std::array<std::array<std::array<int16_t, STAGE_COUNT + 1>, BOARD_COLUMNS + 1>, BOARD_ROWS + 1>;

// The game state: one set of variables that every procedure reads and writes directly.
extern int16_t stage_no;
extern StageMap stage_map;
extern int16_t pos_x;
extern int16_t pos_y;
extern int16_t direction;
extern int16_t stamina;
extern int16_t spears;
extern int16_t spin_count;
extern std::array<StartPos, STAGE_COUNT + 1> start_pos;
extern bool advancing;
extern int16_t slide_kind;
extern double wait_ticks;
extern std::array<std::string, STAGE_COUNT + 1> stage_bgm;
extern std::string bgm_title;
extern std::string bgm_ending;
extern std::string se_crash;
extern std::string bgm_gameover;
extern std::string bgm_clear;
extern std::string se_slide;
extern bool stage_live;
extern bool bgm_open;
extern bool bgm_loop;
extern bool bgm_playing;
extern std::string app_path;
extern int16_t font_size;

// Puts every variable back to its value at program start, for tests and the autoplayer.
void reset_game_state();

// The clockwise successor of a direction: 1, 2, 3 go to the next, anything else to 1.
int16_t clockwise(int16_t dir);

// The arrow glyph of a direction.
const char* direction_glyph(int16_t dir);

} // namespace lanzette
