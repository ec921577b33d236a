#include "ui/screen_texts.h"

#include "app/game_state.h"
#include "ui/game_window.h"
#include "ui/set_bounds.h"

#include <array>
#include <cstdio>

namespace lanzette {

namespace {

const std::array<const char*, 13> TITLE_CAPTIONS = {
    "",
    "[ランツェット］",
    "",
    "",
    "",
    "",
    "物陰でいちゃついているカップル（☆）を槍（←）で突っつけ！",
    "全６面だ！８００×６００ピクセル推奨。",
    "[ルール]　マウスのボタンを押してる間、前進します。ただし",
    "あまり押しすぎると疲れて方向転換してしまいます。",
    "槍の本数は３本です。がんばってクリアしてください。",
    "制作　ランツェット開発チーム　―　聖夜にひとりで作りました",
    "",
};
const std::array<int16_t, 13> TITLE_TOPS = {0,   5,   60,  90,  150, 180, 210,
                                            240, 300, 330, 360, 420, 450};

const std::array<const char*, 14> ENDING_CAPTIONS = {
    "",
    "[ランツェット ending］",
    "ENDNIG MUSIC…「クリスマスなんて嫌いだ」",
    "全面クリアーおめでとうございます！よろしかったら",
    "感想をお聞かせください。また、このゲームに関わった全ての",
    "方にお礼を申し上げます。",
    "",
    "～special thanks～",
    "企画・プログラム　ランツェット開発チーム",
    "ステージ設計　ランツェット開発チーム",
    "グラフィック　ランツェット開発チーム",
    "音楽　ランツェット開発チーム（伝承曲の編曲を含む）",
    "フォント　IPAフォント、URW++ base35",
    "そして、最後まで遊んでくれたあなたへ",
};
const std::array<int16_t, 14> ENDING_TOPS = {0,   5,   90,  150, 180, 210, 240,
                                             270, 300, 330, 360, 390, 420, 450};

int16_t centred_left(double w) {
    return round_even((640 - w) / 2);
}

void place_title_label(int i) {
    platform::Label& label = Label1[i];
    int16_t height = (i == 11 || i == 12) ? 60 : 30;
    bool centred = i <= 2 || i == 6 || i == 7 || i == 11 || i == 12;
    int16_t left = centred ? centred_left(label.width()) : 50;
    set_bounds(label, round_even(label.width()), height, left, TITLE_TOPS[i]);
}

std::string wait_ticks_text() {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", wait_ticks);
    return text;
}

} // namespace

void set_title_texts() {
    for (int i = 1; i <= 12; ++i) {
        Label1[i].set_font_size(font_size);
        Label1[i].set_visible(true);
    }
    Label1[11].set_font_size(font_size * 0.7);
    Label1[12].set_font_size(font_size * 0.5);
    for (int i = 1; i <= 11; ++i)
        Label1[i].set_caption(TITLE_CAPTIONS[i]);
    Label1[12].set_caption("wait =" + wait_ticks_text());
    place_title_label(1);
    place_title_label(2);
}

void place_title_labels() {
    for (int i = 3; i <= 12; ++i)
        place_title_label(i);
}

void set_clear_text() {
    int w = Label2.width();
    int h = Label2.height();
    set_bounds(Label2, static_cast<int16_t>(w), static_cast<int16_t>(h), centred_left(w), 200);
    Label2.set_font_size(font_size);
}

void set_gameover_text() {
    int w = Label3.width();
    int h = Label3.height();
    set_bounds(Label3, static_cast<int16_t>(w), static_cast<int16_t>(h), centred_left(w), 200);
    Label3.set_font_size(font_size);
    Label3.set_caption("ＧＡＭＥ　ＯＶＥＲ．");
}

void set_ending_texts() {
    for (int i = 1; i <= 13; ++i) {
        Label4[i].set_font_size(font_size);
        Label4[i].set_visible(true);
    }
    Label4[2].set_font_size(font_size * 0.5);
    for (int i = 7; i <= 13; ++i)
        Label4[i].set_font_size(font_size * 0.7);
    for (int i = 1; i <= 13; ++i)
        Label4[i].set_caption(ENDING_CAPTIONS[i]);
    for (int i = 1; i <= 13; ++i) {
        int w = Label4[i].width();
        set_bounds(Label4[i], static_cast<int16_t>(w), 30, centred_left(w), ENDING_TOPS[i]);
    }
}

std::string clear_caption(int n) {
    return "ＳＴＡＧＥ " + std::to_string(n) + "　ＣＬＥＡＲ．";
}

} // namespace lanzette
