#!/usr/bin/env bash
# The game for Windows, as scripts/build-windows.sh makes it, run under Wine on an X server of
# its own with a new Wine prefix: the title picture is title.bmp pixel for pixel where it
# stands, the title's lines are drawn in their colours, a second start says that the game runs
# already, a press starts stage 1 with its board, holding moves the arrow into a crash and a
# restart, F11 fills the screen and M mutes, each remembered in the settings file, the close
# request ends the program, and a stage file without starts is refused in a message box with
# the Windows player's advice. The media commands on the way (the game's debugger output, shown
# by Wine's debugstr channel) follow the sound channel's order; M stops the piece at the media
# control and a second M plays it on from where it stands, and --mute or a remembered
# mute=true starts with no piece sounding. All of it in Japanese, under a Japanese locale; then
# the title in English where Windows shows its own texts in English and where --language en
# asks for it, each line as wide as the desktop draws it (DESKTOP_TEXT,
# tests/web/desktop_text.cpp) in its language. Skipped without Wine, MinGW-w64,
# NSIS or Xvfb.
#   tests/windows/title.sh SOURCE WORK DESKTOP_TEXT
set -euo pipefail
source=$(realpath "$1")
work=$(realpath -m "$2")
desktop_text=$(realpath "$3")

source "$source/tests/desktop/x_server.bash"
source "$source/tests/windows/wine.bash"
prepare_windows_test "$source" "$work"

source "$source/tests/windows/wine_game.bash"
export WINEPREFIX=$run/prefix WINEDEBUG=-all
# The game runs under a Japanese player's locale: gettext on Windows reads LANG as it does on
# Linux. Without one, Wine's Windows shows its own texts in English (it takes them from the
# locale, and takes only locales that the system generated). Its characters stay UTF-8, the
# X server's window names among them, for Wine and for the tools here that read those.
unset LC_ALL LC_MESSAGES LANGUAGE
export LC_CTYPE=C.UTF-8
JAPANESE=ja_JP.UTF-8
trap cleanup_wine EXIT
fail() {
    echo "FAIL: $*" >&2
    echo "--- the game's output:" >&2
    tr -d '\r' <"$run/game.log" | grep -v ':debugstr:' | tail -n 20 >&2 || true
    echo "--- its last media commands:" >&2
    debug_lines "$run/game.log" | tail -n 30 >&2 || true
    exit 1
}
# The lines of the debugger output after the first N, of one kind (media or mci).
lines_after() {
    debug_lines "$run/game.log" | tail -n +"$(($1 + 1))" | sed -n "s/^$2: //p"
}
start_x_server 1280x1024x24 || fail "no X server"
export DISPLAY=$X_DISPLAY
prepare_wine_prefix || exit 1

(cd "$game_folder" && LANG=$JAPANESE WINEDEBUG=-all,warn+debugstr exec wine lanzette.exe >"$run/game.log" 2>&1) &
GAME_PID=$!

find_game_window ランツェット

# The title picture at (192, 60), 256 x 96, as the layout puts it.
convert "$source/assets/pictures/title.bmp" -alpha off "$run/title_bmp.png"
title_picture_stands() {
    convert "$1" -crop 256x96+192+60 +repage -alpha off "$run/title_picture.png"
    differing=$(compare -metric AE "$run/title_picture.png" "$run/title_bmp.png" null: 2>&1 || true)
    [[ "$differing" == 0 ]] || fail "$2: the title picture differs from title.bmp in $differing pixels"
}

# The title's lines of text (ui/screen_rows.cpp): top, colour, points and the game's text.
TITLE_LINES=(
    "5 #FF0000 15 [ランツェット］"
    "210 #FFFFFF 15 物陰でいちゃついているカップル（☆）を槍（←）で突っつけ！"
    "240 #FFFFFF 15 全６面だ！８００×６００ピクセル推奨。"
    "300 #FFFFFF 15 [ルール]　マウスのボタンを押してる間、前進します。ただし"
    "330 #FFFFFF 15 あまり押しすぎると疲れて方向転換してしまいます。"
    "360 #FFFFFF 15 槍の本数は３本です。がんばってクリアしてください。"
    "420 #C0C0FF 10.5 制作　ランツェット開発チーム　―　聖夜にひとりで作りました"
)
# A text in English as gettext gives it from the catalogues that the game ships.
english() {
    LC_ALL=C.UTF-8 LANGUAGE=en TEXTDOMAINDIR=$game_folder/locale gettext -d lanzette -- "$1"
}
# How wide the ink of a colour is in a picture, or in its region WxH+X+Y.
ink_width() {
    convert "$1" ${3:+-crop "$3" +repage} -alpha off -fuzz 8% -fill black +opaque "$2" -trim \
        -format "%w" info:
}
# Each title line of a screenshot is as wide as the desktop draws its text in the language:
# GDI and FreeType shade the same face's edges a little differently, the width within 3 pixels.
title_lines_as_on_the_desktop() {
    local picture=$1 language=$2
    for line in "${TITLE_LINES[@]}"; do
        read -r top colour points text <<<"$line"
        if [[ $language == en ]]; then
            translated=$(english "$text")
            [[ $translated != "$text" ]] || fail "no English for $text in the catalogue"
            text=$translated
        fi
        "$desktop_text" IPAPGothic "$points" "${colour#\#}" "$text" >"$run/desktop_line.ppm" ||
            fail "the desktop cannot draw $text"
        expected=$(ink_width "$run/desktop_line.ppm" "$colour")
        shown=$(ink_width "$picture" "$colour" "640x30+0+$top")
        ((shown >= expected - 3 && shown <= expected + 3)) ||
            fail "$language: the title line at $top is $shown pixels wide, the desktop's $text $expected"
    done
}

# The title's last line comes last.
wait_for_colour title "#C0C0FF" 640x30+0+420 0.001 30 || fail "no title"
title=$run/title.png
title_picture_stands "$title" ja
title_lines_as_on_the_desktop "$title" ja
# The lines of the title, each in its colour in its row: the name in red at the top, the
# aim and the rules in white, the credits in pale blue, and nothing red where the rules are.
for line in "#FF0000 640x30+0+5 0.005" "#FFFFFF 640x30+0+210 0.02" "#FFFFFF 640x30+0+240 0.02" \
    "#FFFFFF 640x30+0+300 0.02" "#FFFFFF 640x30+0+330 0.02" "#FFFFFF 640x30+0+360 0.02" \
    "#C0C0FF 640x30+0+420 0.005"; do
    read -r colour region threshold <<<"$line"
    share=$(share_of "$title" "$colour" "$region")
    above "$share" "$threshold" || fail "the title line in $region has $share of $colour"
done
# The rules stand at the left 50, where the other lines are centred.
ink_left=$(convert "$title" -crop 640x30+0+300 +repage -alpha off -fuzz 8% -fill black \
    +opaque "#FFFFFF" -trim -format "%X" info: | tr -d '+')
[[ "$ink_left" -ge 48 && "$ink_left" -le 54 ]] || fail "the rules start at $ink_left, not at 50"

# A second start says that the game runs already, in a box of its own, and ends when the box
# is closed; the first goes on.
(cd "$game_folder" && LANG=$JAPANESE exec wine lanzette.exe >"$run/second.log" 2>&1) &
second=$!
box=""
for _ in $(seq 300); do
    kill -0 "$second" 2>/dev/null || break
    for id in $(game_windows); do
        [[ $id != "$game" ]] && box=$id
    done
    [[ -n "$box" ]] && break
    sleep 0.1
done
[[ -n "$box" ]] || fail "no message box for the second start"
# Windows writes its lines to standard error with CR LF.
tr -d '\r' <"$run/second.log" | grep -qx 'ランツェット: すでに起動しています。' ||
    fail "the second start did not say that the game runs already"
import -window "$box" "$run/second_box.png"
answer_box "$box" "$second" || fail "the second start did not end with its box"
second_status=0
wait "$second" || second_status=$?
[[ $second_status -eq 0 ]] || fail "the second start ended with status $second_status"
kill -0 "$GAME_PID" 2>/dev/null || fail "the first game ended with the second start"

# A press starts stage 1: the arrow on the board, the walls around it, the title gone.
xdotool mousemove --window "$game" 320 300 click 1
wait_for_colour stage "#00FF00" 640x512+0+0 0.00002 20 || fail "no arrow on the board"
above "$(share_of "$run/stage.png" "#FFFFFF" 640x512+0+0)" 0.01 || fail "no walls on the board"
above "$(share_of "$run/stage.png" "#FF0000" 640x30+0+5)" 0.001 && fail "the title still shows"

# Holding the button runs the arrow: it stands elsewhere a moment later, and sooner or later
# it meets a wall, whose crash tiles show; the restart stands it on its start again.
start_at=$(arrow_at "$run/stage.png")
[[ -n "$start_at" ]] || fail "no arrow to start from"
xdotool mousemove --window "$game" 320 256 mousedown 1
moved=""
for i in $(seq 30); do
    import -window "$game" "$run/held.png"
    now_at=$(arrow_at "$run/held.png")
    if [[ -n "$now_at" ]] && apart "$now_at" "$start_at" 12; then
        moved=yes
        break
    fi
    sleep 0.05
done
[[ -n "$moved" ]] || fail "the arrow did not move from $start_at while held"
crashed=""
for _ in $(seq 150); do
    import -window "$game" "$run/crash.png"
    if above "$(share_of "$run/crash.png" "#D90000" 640x512+0+0)" 0.0003; then
        crashed=yes
        break
    fi
    sleep 0.1
done
xdotool mouseup 1
[[ -n "$crashed" ]] || fail "no crash tiles after holding the button"
wait_for_colour restart "#00FF00" 640x512+0+0 0.00002 20 || fail "no arrow after the restart"
above "$(share_of "$run/restart.png" "#D90000" 640x512+0+0)" 0.0003 && fail "crash tiles after the restart"
restart_at=$(arrow_at "$run/restart.png")
[[ -n "$restart_at" ]] && ! apart "$restart_at" "$start_at" 8 ||
    fail "the arrow restarted at $restart_at, not on its start $start_at"

# F11 fills the screen, and the game remembers it in %APPDATA%\Lanzette\settings.ini.
xdotool windowfocus "$game"
sleep 0.3
xdotool key F11
filled=""
for _ in $(seq 50); do
    [[ "$(xwininfo -id "$game" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')" == 1280x1024 ]] &&
        filled=yes && break
    sleep 0.1
done
[[ -n "$filled" ]] || fail "F11 did not fill the screen"
settings=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/Lanzette/settings.ini' | head -1)
[[ -n "$settings" ]] || fail "no settings file in the roaming application data"
tr -d '\r' <"$settings" | grep -qx 'fullscreen=true' || fail "the settings file does not hold full screen: $(cat "$settings")"

# M mutes and a second M unmutes, each remembered in the settings file at once. The mute stops
# the stage's piece at the media control at the next poll, while the game goes on polling it
# as when heard; the unmute plays it on from where it stands by then, not from its start.
piece=$(debug_lines "$run/game.log" | sed -n 's|^mci: open "/sound/osouji.mid" alias \(lanzette[0-9]*\) -> 0$|\1|p' | tail -n 1)
[[ -n "$piece" ]] || fail "no piece of stage 1 open at the media control"
for muted in true false; do
    before=$(debug_lines "$run/game.log" | wc -l)
    xdotool key m
    remembered=""
    for _ in $(seq 50); do
        tr -d '\r' <"$settings" | grep -qx "mute=$muted" && remembered=yes && break
        sleep 0.1
    done
    [[ -n "$remembered" ]] || fail "M did not leave mute=$muted in the settings file: $(cat "$settings")"
    if [[ $muted == true ]]; then
        expected="stop $piece -> 0"
    else
        expected="play $piece from [1-9][0-9]* -> 0"
    fi
    followed=""
    for _ in $(seq 50); do
        lines_after "$before" mci | grep -qx "$expected" && followed=yes && break
        sleep 0.1
    done
    [[ -n "$followed" ]] || fail "after M for mute=$muted no '$expected' at the media control"
    if [[ $muted == true ]]; then
        # Muted for a while: nothing sounds, and the piece runs on.
        sleep 1.5
        lines_after "$before" mci | grep -q "^play " && fail "a piece was played while muted"
        lines_after "$before" media | grep -qx "status bgm mode -> 0" ||
            fail "the stage's piece was not polled while muted"
        lines_after "$before" media | grep -q "^stop bgm\|^close bgm" &&
            fail "the stage's piece was stopped by the mute"
    fi
done

# The close request (Alt+F4, which Wine makes the system's close) ends the program.
xdotool windowfocus "$game"
sleep 0.3
xdotool key alt+F4
for _ in $(seq 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end on the close request"
status=0
wait "$GAME_PID" || status=$?
GAME_PID=""
[[ $status -eq 0 ]] || fail "the game ended with status $status"

# The media commands from the title to the close, as the sound channel sends them: each piece
# opened on the alias, played, polled, stopped and closed, the looping ones perhaps started
# over from the top; the title's music, the slide, stage 1's, the crash, the slide and stage 1's
# again, which the close stops. Every command succeeds. A poll repeated shows once.
debug_lines "$run/game.log" | sed -n 's/^media: //p' >"$run/media.log"
piece_of() { # name, and whether it loops
    local again=""
    [[ $2 == loops ]] && again="(seek bgm to start -> 0\nplay bgm notify -> 0\n(status bgm mode -> 0\n)+)*"
    printf 'open /sound/%s alias bgm -> 0\nplay bgm notify -> 0\n(status bgm mode -> 0\n)+%s' "$1" "$again"
}
stopped='stop bgm -> 0\nclose bgm -> 0\n'
slide="$(piece_of WAVE21.wav once)$stopped"
stage="$(piece_of osouji.mid loops)$stopped"
order="^$(piece_of junbi.mid loops)$stopped$slide$stage$(piece_of WAVE24.wav once)$stopped$slide$stage\$"
python3 -c 'import re, sys; sys.exit(re.match(sys.argv[1], open(sys.argv[2]).read()) is None)' \
    "$order" "$run/media.log" || fail "the media commands are not in the sound channel's order: $(cat "$run/media.log")"

# Started with --mute, and then with mute=true remembered in the settings file, the title's
# piece opens, plays and is polled, and nothing is played at the media control.
sed -i 's/^mute=false$/mute=true/' "$settings"
tr -d '\r' <"$settings" | grep -qx 'mute=true' || fail "could not remember mute=true: $(cat "$settings")"
for how in --mute remembered; do
    log=$run/muted-${how#--}.log
    options=()
    [[ $how == --mute ]] && options=(--mute)
    (cd "$game_folder" && WINEDEBUG=-all,warn+debugstr exec wine lanzette.exe "${options[@]}" >"$log" 2>&1) &
    GAME_PID=$!
    polled=""
    for _ in $(seq 300); do
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game started muted ($how) ended by itself"
        debug_lines "$log" | grep -qx "media: status bgm mode -> 0" && polled=yes && break
        sleep 0.1
    done
    [[ -n "$polled" ]] || fail "the title's piece was not polled when started muted ($how)"
    debug_lines "$log" | grep -q '^mci: open "/sound/junbi.mid" alias lanzette[0-9]* -> 0$' ||
        fail "the title's piece was not opened when started muted ($how)"
    debug_lines "$log" | grep -q "^mci: play " && fail "a piece was played when started muted ($how)"
    muted_game=$(game_windows | head -1)
    [[ -n "$muted_game" ]] || fail "no window for the game started muted ($how)"
    xdotool windowfocus "$muted_game"
    sleep 0.3
    xdotool key alt+F4
    for _ in $(seq 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$GAME_PID" 2>/dev/null && fail "the game started muted ($how) did not end on the close request"
    wait "$GAME_PID" || true
    GAME_PID=""
done

# A stage file without starts is refused in a message box, and the game ends with status 1.
: >"$run/empty.txt"
(cd "$run" && LANG=$JAPANESE exec wine "$game_folder/lanzette.exe" empty.txt >"$run/refused.log" 2>&1) &
GAME_PID=$!
box=""
for _ in $(seq 300); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    box=$(game_windows | head -1)
    [[ -n "$box" ]] && break
    sleep 0.1
done
[[ -n "$box" ]] || fail "no message box for a stage file without starts"
sleep 0.5
import -window "$box" "$run/refused_box.png"
answer_box "$box" "$GAME_PID" || fail "the refused game did not end after OK"
status=0
wait "$GAME_PID" || status=$?
GAME_PID=""
[[ $status -eq 1 ]] || fail "the refused game ended with status $status, not 1"
tr -d '\r' <"$run/refused.log" | grep -q "ステージ 1、2、3、4、5、6 にスタートの「Ｓ」がありません。" ||
    fail "no word of the stages without starts on standard error"
# The advice is the Windows player's, who has no stage checker: mend the file or start with
# another.
tr -d '\r' <"$run/refused.log" | grep -qx "ステージファイルを直すか、ほかのステージファイルでゲームを始めてください:" ||
    fail "no advice to mend the file or start with another on standard error"
tr -d '\r' <"$run/refused.log" | grep -qF "「lanzette.exe ファイル名」で起動します。" ||
    fail "the advice does not say how to start with another stage file"
grep -q "lanzette-stagecheck\|lanzette-tools" "$run/refused.log" &&
    fail "the advice names the desktop's stage checker"

# The no-sound line of the Japanese game, when Wine has no sound device, is the game's own text.
silent_note="lanzette: 音を出せないため、音なしで遊びます。"
silent=""
tr -d '\r' <"$run/game.log" | grep -qxF "$silent_note" && silent=yes

# English: where Windows shows its own texts in English (no locale, see above), and where
# --language en asks for it under the Japanese locale. The caption and the title's lines are
# the catalogue's, the title picture the same, and the two runs show the same title.
english_title() {
    local name=$1
    shift
    (cd "$game_folder" && exec "$@" >"$run/$name.log" 2>&1) &
    GAME_PID=$!
    find_game_window "$(english ランツェット)"
    wait_for_colour "$name" "#C0C0FF" 640x30+0+420 0.001 30 || fail "$name: no title"
    title_picture_stands "$run/$name.png" "$name"
    title_lines_as_on_the_desktop "$run/$name.png" en
    xdotool windowfocus "$game"
    sleep 0.3
    xdotool key alt+F4
    for _ in $(seq 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$GAME_PID" 2>/dev/null && fail "$name: the game did not end on the close request"
    wait "$GAME_PID" || fail "$name: the game ended with status $?"
    GAME_PID=""
    if [[ -n "$silent" ]]; then
        tr -d '\r' <"$run/$name.log" | grep -qxF "lanzette: $(english "${silent_note#lanzette: }")" ||
            fail "$name: the game did not say in English that it plays silently"
    fi
}
# Full screen, remembered above, would hide the window's size.
rm -f "$settings"
english_title english_windows env -u LANG wine lanzette.exe
english_title english_option env LANG=$JAPANESE wine lanzette.exe --language en
# The wait count below the lines goes on counting.
for name in title english_windows; do
    convert "$run/$name.png" -crop 640x440+0+0 +repage -alpha off "$run/$name-lines.png"
done
convert "$run/english_option.png" -crop 640x440+0+0 +repage -alpha off "$run/english_option-lines.png"
differing=$(compare -metric AE "$run/english_windows-lines.png" "$run/english_option-lines.png" null: 2>&1 || true)
[[ "$differing" == 0 ]] || fail "the English title of --language en differs from Windows' English in $differing pixels"
differing=$(compare -metric AE "$run/title-lines.png" "$run/english_option-lines.png" null: 2>&1 || true)
[[ "$differing" != 0 ]] || fail "the English title is the Japanese one"
echo "windows title: ok"
