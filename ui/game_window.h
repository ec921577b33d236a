#pragma once

#include "platform/label.h"
#include "platform/surface.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <array>

namespace lanzette {

// The game window and its controls. Label arrays are indexed from 1; element 0 is unused.
extern platform::Window Form1;
extern platform::Surface Pic_game_sub;
extern platform::Timer music_timer;
extern platform::Surface Pic_ending;
extern std::array<platform::Label, 14> Label4;
extern platform::Surface Pic_title;
extern platform::Surface title;
extern std::array<platform::Label, 13> Label1;
extern platform::Surface Pic_clear;
extern platform::Label Label2;
extern std::array<platform::Surface, 5> Picture3;
extern std::array<platform::Surface, 3> Picture2;
extern platform::TextBox Tex_yajirusi;
extern platform::Surface Pic_game;
extern platform::Timer Timer1;
extern platform::Surface Pic_gameover;
extern platform::Label Label3;

// Who handles the window's events; set once, before the window loads.
struct GameWindowHandlers {
    void (*press_title)();
    void (*press_clear)();
    void (*press_gameover)();
    void (*press_ending)();
    void (*press_board)();
    void (*press_arrow)();
    void (*release_board)();
    void (*game_tick)();
    void (*music_poll)();
    void (*close_request)();
};
void set_game_window_handlers(const GameWindowHandlers& handlers);

} // namespace lanzette
