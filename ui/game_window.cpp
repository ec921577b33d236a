/*
 * Owns the game window's controls and connects their events to handlers supplied from outside.
 * Setting the handlers also installs the load function, so it must happen before Form1 is loaded.
 * Loading then gives the controls their starting looks, nests the labels in their screens, stacks
 * everything in the window and attaches the mouse events. Each event goes through the shared
 * handler table when it fires.
 */
#include "ui/game_window.h"

#include "state/game_state.h"
#include "text/language.h"
#include "text/message_caption.h"
#include "ui/pictures.h"
#include "ui/screen_rows.h"

namespace lanzette {

namespace {

// Starts with null pointers, so an event that fires before the handlers are set does nothing.
GameWindowHandlers handlers{};

void call(void (*handler)()) {
    if (handler) handler();
}

// What the window description stores: kinds, containers, colours, stacking, pictures.
void load_game_window() {
    using platform::Align;
    for (platform::Surface* screen : {&Pic_ending, &Pic_title, &Pic_clear, &Pic_gameover})
        screen->set_visible(false);
    for (auto& tile : Picture3) {
        tile.set_visible(false);
        tile.set_width(16);
        tile.set_height(16);
    }
    // The first three entries of PICTURE_FILES belong to Picture2 in the same order, so reordering
    // that list changes which tile source holds which picture.
    for (int i = 0; i < 3; ++i) {
        Picture2[i].set_visible(false);
        Picture2[i].load_picture(picture_path(PICTURE_FILES[i]));
    }
    title.load_picture(picture_path("title.bmp"));

    for (int i = 1; i <= 12; ++i) {
        // Element 12 starts hidden; set_title_texts shows it later, together with its text.
        Label1[i].set_visible(i <= 11);
        Label1[i].set_alignment(TITLE_ROWS[i].align);
        Label1[i].set_fore_color(TITLE_ROWS[i].colour);
        Label1[i].set_caption("Label1");
    }
    // Row 11 is 60 pixels high, which leaves room for its caption to wrap.
    Label1[11].set_word_wrap(true);
    for (int i = 1; i <= 13; ++i) {
        Label4[i].set_visible(false);
        Label4[i].set_alignment(Align::center);
        Label4[i].set_fore_color(ENDING_ROWS[i].colour);
        Label4[i].set_caption("Label4");
    }
    for (platform::Label* label : {&Label2, &Label3}) {
        label->set_visible(false);
        label->set_alignment(Align::center);
        label->set_fore_color(0xE0E0E0);
    }
    // These placeholders matter: the layout centres Label2 and Label3 by the width they have with
    // these captions, before the real text is set. Changing them moves the later text.
    Label2.set_caption("Label2");
    Label3.set_caption("Label3");
    Tex_yajirusi.set_visible(false);

    // Children: each added goes behind those before, so later labels stand in front.
    for (int i = 12; i >= 1; --i)
        Pic_title.add_child(Label1[i]);
    Pic_title.add_child(title);
    for (int i = 13; i >= 1; --i)
        Pic_ending.add_child(Label4[i]);
    Pic_clear.add_child(Label2);
    Pic_gameover.add_child(Label3);

    // Stacking, front first.
    for (platform::Control* c : std::initializer_list<platform::Control*>{
             &Pic_game_sub, &Pic_ending, &Pic_title, &Pic_clear, &Picture3[4], &Picture2[2],
             &Tex_yajirusi, &Picture3[3], &Picture3[2], &Picture3[1], &Picture3[0], &Pic_game,
             &Picture2[1], &Picture2[0], &Pic_gameover})
        Form1.add_control(*c);
    Form1.set_icon(picture_path("icon.bmp"));
    // The window bears the game's name, as its message boxes do, in the player's language.
    Form1.set_caption(_(MESSAGE_CAPTION));

    // The title picture and the labels cover parts of the screen, so each gets the same handler as
    // the surface behind it. The lambdas capture nothing and look the handler up at each press.
    Pic_title.on_mouse_down = title.on_mouse_down = [] { call(handlers.press_title); };
    for (auto& label : Label1)
        label.on_mouse_down = [] { call(handlers.press_title); };
    Pic_clear.on_mouse_down = Label2.on_mouse_down = [] { call(handlers.press_clear); };
    Pic_gameover.on_mouse_down = Label3.on_mouse_down = [] { call(handlers.press_gameover); };
    Pic_ending.on_mouse_down = [] { call(handlers.press_ending); };
    for (auto& label : Label4)
        label.on_mouse_down = [] { call(handlers.press_ending); };
    Pic_game.on_mouse_down = [] { call(handlers.press_board); };
    Tex_yajirusi.on_mouse_down = [] { call(handlers.press_arrow); };
    // The arrow is stacked in front of the board, so a release over either one must reach the same
    // handler.
    Pic_game.on_mouse_up = Tex_yajirusi.on_mouse_up = [] { call(handlers.release_board); };
    Form1.on_close_request = [] { call(handlers.close_request); };
}

} // namespace

platform::Window Form1("ランツェット", platform::Frame::fixed_single, 9690, 8115);
platform::Surface Pic_game_sub;
platform::Timer music_timer(1, [] { call(handlers.music_poll); });
platform::Surface Pic_ending;
// Sized 14 for rows 1 to 13, as element 0 is left unused.
std::array<platform::Label, 14> Label4;
platform::Surface Pic_title;
platform::Surface title;
std::array<platform::Label, 13> Label1;
platform::Surface Pic_clear;
platform::Label Label2;
std::array<platform::Surface, 5> Picture3;
std::array<platform::Surface, 3> Picture2;
platform::TextBox Tex_yajirusi(0x00FF00, 0x000000);
platform::Surface Pic_game;
platform::Timer Timer1(5, [] { call(handlers.game_tick); });
platform::Surface Pic_gameover;
platform::Label Label3;

// The table is copied, so the caller's struct need not outlive the call. Calling this again
// replaces all the handlers at once.
void set_game_window_handlers(const GameWindowHandlers& h) {
    handlers = h;
    Form1.on_load = load_game_window;
}

} // namespace lanzette
