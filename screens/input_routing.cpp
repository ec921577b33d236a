/*
 * Connects the game window's events to play and the screens, and play's stage ends to the screens,
 * so that play calls them without including their headers.
 */
#include "screens/input_routing.h"

#include "play/game_tick.h"
#include "play/stage_ends.h"
#include "screens/screen_flow.h"
#include "sound/sound_channel.h"
#include "ui/game_window.h"

namespace lanzette {

void route_game_window_events() {
    GameWindowHandlers h{};
    h.press_title = start_stage;
    h.press_clear = clear_next;
    h.press_gameover = show_title;
    h.press_ending = show_title;
    h.press_board = begin_advance;
    h.press_arrow = [] {
        Pic_game.set_focus();
        begin_advance();
    };
    h.release_board = release_turn;
    h.game_tick = game_tick;
    h.music_poll = [] { sound_ctl(SND_POLL, ""); };
    h.close_request = close_request;
    set_game_window_handlers(h);
    // In the order of StageEnds' fields, which share one type: the compiler would not notice a
    // swap.
    set_stage_ends({stage_clear, start_stage, game_over});
}

} // namespace lanzette
