#include "ui/screen_rows.h"

#include "text/language.h"

namespace lanzette {

namespace {

constexpr platform::Align CENTRE = platform::Align::center;
constexpr platform::Align LEFT = platform::Align::left;

} // namespace

const std::array<TitleRow, 13> TITLE_ROWS = {{
    {},
    // TRANSLATORS: the ordinary "[" and the full-width "］" are the Japanese text's own
    // pair; a translation closes its bracket with the one that matches.
    {N_("[ランツェット］"), 1, 0xFF0000, CENTRE, 5, 30, Across::centred},
    {"", 1, 0xFFFFFF, CENTRE, 60, 30, Across::centred},
    {"", 1, 0xFFFFFF, CENTRE, 90, 30, Across::left_50},
    {"", 1, 0xFFFFFF, LEFT, 150, 30, Across::left_50},
    {"", 1, 0xFFFFFF, LEFT, 180, 30, Across::left_50},
    {N_("物陰でいちゃついているカップル（☆）を槍（←）で突っつけ！"), 1, 0xFFFFFF, LEFT, 210, 30,
     Across::centred},
    {N_("全６面だ！８００×６００ピクセル推奨。"), 1, 0xFFFFFF, LEFT, 240, 30, Across::centred},
    {N_("[ルール]　マウスのボタンを押してる間、前進します。ただし"), 1, 0xFFFFFF, LEFT, 300, 30,
     Across::left_50},
    {N_("あまり押しすぎると疲れて方向転換してしまいます。"), 1, 0xFFFFFF, LEFT, 330, 30,
     Across::left_50},
    {N_("槍の本数は３本です。がんばってクリアしてください。"), 1, 0xFFFFFF, LEFT, 360, 30,
     Across::left_50},
    {N_("制作　ランツェット開発チーム　―　聖夜にひとりで作りました"), 0.7, 0xC0C0FF, LEFT, 420, 60,
     Across::centred},
    {nullptr, 0.5, 0xFFFFFF, CENTRE, 450, 60, Across::centred},
}};

const std::array<EndingRow, 14> ENDING_ROWS = {{
    {},
    // TRANSLATORS: as on the title, "[" with "］" is the Japanese text's own pair.
    {N_("[ランツェット ending］"), 1, 0xFF0000, 5},
    // TRANSLATORS: "ENDNIG MUSIC…" stays as it is, misspelling and all; the song's title
    // is translated.
    {N_("ENDNIG MUSIC…「クリスマスなんて嫌いだ」"), 0.5, 0xFFFFC0, 90},
    {N_("全面クリアーおめでとうございます！よろしかったら"), 1, 0xE0E0E0, 150},
    {N_("感想をお聞かせください。また、このゲームに関わった全ての"), 1, 0xE0E0E0, 180},
    {N_("方にお礼を申し上げます。"), 1, 0xE0E0E0, 210},
    {"", 1, 0xE0E0E0, 240},
    {"～special thanks～", 0.7, 0x00C0C0, 270},
    {N_("企画・プログラム　ランツェット開発チーム"), 0.7, 0xE0E0E0, 300},
    {N_("ステージ設計　ランツェット開発チーム"), 0.7, 0xE0E0E0, 330},
    {N_("グラフィック　ランツェット開発チーム"), 0.7, 0xE0E0E0, 360},
    {N_("音楽　ランツェット開発チーム（伝承曲の編曲を含む）"), 0.7, 0xE0E0E0, 390},
    {N_("フォント　IPAフォント、URW++ base35"), 0.7, 0xE0E0E0, 420},
    {N_("そして、最後まで遊んでくれたあなたへ"), 0.7, 0xE0E0E0, 450},
}};

} // namespace lanzette
