/*
 * Loads the game window while it is hidden, gives it an inner area of 640 by 512 pixels, centres
 * it and places the screens inside. The font size is set before the text functions run, because
 * they read it.
 */
#include "ui/game_layout.h"

#include "platform/metrics.h"
#include "state/game_state.h"
#include "ui/game_window.h"
#include "ui/screen_texts.h"
#include "ui/set_bounds.h"

#include <cmath>

namespace lanzette {

void layout_game_window() {
    Form1.hide();
    Form1.load();
    Form1.set_back_color(0x000000);

    int16_t tpp_x = round_even(platform::twips_per_pixel_x());
    int16_t tpp_y = round_even(platform::twips_per_pixel_y());
    font_size = static_cast<int16_t>(std::floor(static_cast<int16_t>(tpp_x * 15) / 15.0));

    // Outer sizes are in twips and inner ones in pixels. Outer minus inner leaves the frame, to
    // which the wanted area is added: at 15 twips per pixel, 640 pixels add 9600.
    Form1.set_outer_width(Form1.outer_width() - double(Form1.inner_width()) * tpp_x +
                          static_cast<int16_t>(640 * tpp_x));
    Form1.set_outer_height(Form1.outer_height() - double(Form1.inner_height()) * tpp_y +
                           static_cast<int16_t>(512 * tpp_y));
    // Centring reads the outer size, so it must follow the resizing.
    Form1.set_outer_left((platform::screen_width_twips() - Form1.outer_width()) / 2);
    Form1.set_outer_top((platform::screen_height_twips() - Form1.outer_height()) / 2);

    set_bounds(Pic_title, 640, 512, 0, 0);
    set_title_texts();
    set_bounds(title, 256, 96, 192, 60);
    place_title_labels();
    set_bounds(Pic_game, 640, 512, 0, 0);
    set_bounds(Pic_game_sub, 640, 512, 0, 512);
    set_bounds(Tex_yajirusi, 16, 16, 0, 0);
    set_bounds(Pic_clear, 640, 512, 0, 0);
    set_clear_text();
    set_bounds(Pic_gameover, 640, 512, 0, 0);
    set_gameover_text();
    set_bounds(Pic_ending, 640, 512, 0, 0);
    set_ending_texts();
}

} // namespace lanzette
