/*
 * Fills in and places the labels of the title, clear, game over and ending screens from the row
 * tables. Fonts and captions come before placing, because the positions are worked out from the
 * labels' widths.
 */
#include "ui/screen_texts.h"

#include "state/game_state.h"
#include "text/language.h"
#include "ui/game_window.h"
#include "ui/screen_rows.h"
#include "ui/set_bounds.h"

#include <cstdio>

namespace lanzette {

namespace {

// A width of 100 gives 270. Halves go to the even number: 101 gives 269.5 and so 270, 103 gives
// 268.5 and so 268.
int16_t centred_left(double w) {
    return round_even((640 - w) / 2);
}

void place_title_label(int i) {
    platform::Label& label = Label1[i];
    const TitleRow& row = TITLE_ROWS[i];
    int16_t left = row.across == Across::centred ? centred_left(label.width()) : 50;
    set_bounds(label, round_even(label.width()), row.height, left, row.top);
}

std::string wait_ticks_text() {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", wait_ticks);
    return text;
}

// Centred for the caption that the label holds now, in the window's default font and size;
// it then takes the screen's font size and fits itself to its later captions.
void place_for_stored_caption(platform::Label& label) {
    int w = label.width();
    int h = label.height();
    set_bounds(label, static_cast<int16_t>(w), static_cast<int16_t>(h), centred_left(w), 200);
    label.set_font_size(font_size);
}

} // namespace

void set_title_texts() {
    for (int i = 1; i <= 12; ++i) {
        Label1[i].set_font_size(font_size);
        Label1[i].set_visible(true);
    }
    // Only rows with another scale are set again: at font size 15, a row of 0.7 gets 10.5.
    for (int i = 1; i <= 12; ++i)
        if (TITLE_ROWS[i].size != 1) Label1[i].set_font_size(font_size * TITLE_ROWS[i].size);
    for (int i = 1; i <= 12; ++i) {
        const char* caption = TITLE_ROWS[i].caption;
        // A null caption marks the row that shows the measured wait_ticks, so calibration must
        // have run before for the number to mean anything.
        Label1[i].set_caption(caption ? _(caption) : "wait =" + wait_ticks_text());
    }
    // Only the first two rows are placed here; place_title_labels does rows 3 to 12.
    place_title_label(1);
    place_title_label(2);
}

void place_title_labels() {
    for (int i = 3; i <= 12; ++i)
        place_title_label(i);
}

void set_clear_text() {
    place_for_stored_caption(Label2);
}

void set_gameover_text() {
    place_for_stored_caption(Label3);
    // Set after placing, so the left edge still comes from the earlier caption.
    Label3.set_caption("ＧＡＭＥ　ＯＶＥＲ．");
}

void set_ending_texts() {
    for (int i = 1; i <= 13; ++i) {
        Label4[i].set_font_size(font_size);
        Label4[i].set_visible(true);
    }
    for (int i = 1; i <= 13; ++i)
        if (ENDING_ROWS[i].size != 1) Label4[i].set_font_size(font_size * ENDING_ROWS[i].size);
    for (int i = 1; i <= 13; ++i)
        Label4[i].set_caption(_(ENDING_ROWS[i].caption));
    for (int i = 1; i <= 13; ++i) {
        int w = Label4[i].width();
        set_bounds(Label4[i], static_cast<int16_t>(w), 30, centred_left(w), ENDING_ROWS[i].top);
    }
}

std::string clear_caption(int n) {
    return "ＳＴＡＧＥ " + std::to_string(n) + "　ＣＬＥＡＲ．";
}

} // namespace lanzette
