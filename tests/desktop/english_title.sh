#!/usr/bin/env bash
# The title under an English locale: it differs from the Japanese title only on the lines
# of its texts, and the window bears the game's English name.
source "$(dirname "$0")/common.bash"

unset LANGUAGE LC_ALL LC_MESSAGES

# Starts the game under a locale, takes the title as NAME.png, prints the window's name
# and closes the game.
title_under() {
    local locale=$1 name=$2 game_id window_name
    LANG=$locale
    export LANG
    start_game
    game_id=$(wait_window "$GAME_PID" 640x512 20) || fail "no game window under $locale"
    wait_for_colour "$game_id" "$name" "#C0C0FF" 640x30+0+420 0.001 || fail "no title under $locale"
    sleep 0.5
    shot "$game_id" "$WORK_DIR/$name.png"
    window_name=$(xdotool getwindowname "$game_id")
    xdotool windowclose "$game_id" 2>/dev/null || xdotool key --window "$game_id" alt+F4
    for _ in $(seq 30); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$GAME_PID" 2>/dev/null && fail "the game under $locale did not end"
    GAME_PID=""
    echo "$window_name"
}

# Pixels that differ between the two titles in a region.
differing() {
    compare -metric AE -crop "$1" "$WORK_DIR/ja.png" "$WORK_DIR/en.png" null: 2>&1 || true
}

# Blacks out the lines of the title's texts: the name, the story, the rules, the credit
# line and the wait count.
without_texts() {
    convert "$1" -fill black -draw "rectangle 0,5 639,34" -draw "rectangle 0,210 639,269" \
        -draw "rectangle 0,300 639,389" -draw "rectangle 0,420 639,509" "$2"
}

[[ "$(title_under ja_JP.UTF-8 ja)" == "ランツェット" ]] || fail "Japanese window name"
[[ "$(title_under en_US.UTF-8 en)" == "Lanzette" ]] || fail "English window name"

for region in 640x30+0+5 640x60+0+210 640x90+0+300 640x30+0+420; do
    [[ $(differing "$region") -gt 100 ]] || fail "the English title shows the Japanese text in $region"
done
without_texts "$WORK_DIR/ja.png" "$WORK_DIR/ja-without-texts.png"
without_texts "$WORK_DIR/en.png" "$WORK_DIR/en-without-texts.png"
outside=$(compare -metric AE "$WORK_DIR/ja-without-texts.png" "$WORK_DIR/en-without-texts.png" null: 2>&1 || true)
[[ "$outside" == 0 ]] || fail "$outside pixels differ outside the lines of the texts"
above "$(share_of "$WORK_DIR/en.png" "#E8F0FF" 256x96+192+60)" 0.005 || fail "no title picture"
echo "English title: ok"
