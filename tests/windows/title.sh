#!/usr/bin/env bash
# The game for Windows, as scripts/build-windows.sh makes it, run under Wine on an X server of
# its own with a new Wine prefix: the title picture is title.bmp pixel for pixel where it
# stands, the title's lines are drawn in their colours, a second start says that the game runs
# already, a press starts stage 1 with its board, holding moves the arrow into a crash and a
# restart, F11 fills the screen and M mutes, each remembered in the settings file, the close
# request ends the program, and a stage file without starts is refused in a message box with
# the Windows player's advice. Skipped without Wine, MinGW-w64, NSIS or Xvfb.
#   tests/windows/title.sh SOURCE WORK
set -euo pipefail
source=$(realpath "$1")
work=$(realpath -m "$2")

for tool in wine x86_64-w64-mingw32-g++ makensis Xvfb xdotool convert compare; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: no $tool (scripts/install-deps.sh test installs it)"
        exit 77
    fi
done

# The build folder stays between runs, so that only what changed is built again.
"$source/scripts/build-windows.sh" "$work/out" >/dev/null
game_folder=$work/out/lanzette
run=$work/run
rm -rf "$run"
mkdir -p "$run"

source "$source/tests/desktop/x_server.bash"
X_SERVER_PID=""
GAME_PID=""
export WINEPREFIX=$run/prefix WINEDEBUG=-all
cleanup() {
    if [[ -n "$GAME_PID" ]]; then kill "$GAME_PID" 2>/dev/null || true; fi
    # The prefix's own server, started by this test.
    wineserver -k 2>/dev/null || true
    if [[ -n "$X_SERVER_PID" ]]; then kill "$X_SERVER_PID" 2>/dev/null || true; fi
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    echo "--- the game's output:" >&2
    tail -n 20 "$run/game.log" >&2 || true
    exit 1
}
start_x_server 1280x1024x24 || fail "no X server"
export DISPLAY=$X_DISPLAY

(cd "$game_folder" && exec wine lanzette.exe >"$run/game.log" 2>&1) &
GAME_PID=$!

# The game window: the caption ランツェット over a drawing area of 640 x 512 (the wait window
# before it is smaller). A new prefix takes Wine some seconds to set up.
game=""
for _ in $(seq 900); do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its window showed"
    for id in $(xdotool search --onlyvisible --name '^ランツェット$' 2>/dev/null || true); do
        size=$(xwininfo -id "$id" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
        if [[ $size == 640x512 ]]; then
            game=$id
        fi
    done
    [[ -n "$game" ]] && break
    sleep 0.1
done
[[ -n "$game" ]] || fail "no game window of 640 x 512 within 90 seconds"

# The share of pixels near a colour in a region WxH+X+Y of a picture.
share_of() {
    convert "$1" -crop "$3" +repage -alpha off -fuzz 8% -fill black +opaque "$2" \
        -fuzz 8% -fill white -opaque "$2" -colorspace gray -format "%[fx:mean]" info:
}
above() {
    awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'
}
# Screenshots of the window into NAME.png until a colour's share of a region passes a
# threshold; false if it does not within the given seconds.
wait_for_colour() {
    local name=$1 colour=$2 region=$3 threshold=$4 seconds=$5
    local end=$((SECONDS + seconds))
    while [[ $SECONDS -le $end ]]; do
        import -window "$game" "$run/$name.png"
        above "$(share_of "$run/$name.png" "$colour" "$region")" "$threshold" && return 0
        sleep 0.2
    done
    return 1
}

# The title's last line comes last.
wait_for_colour title "#C0C0FF" 640x30+0+420 0.001 30 || fail "no title"
title=$run/title.png
# The title picture at (192, 60), 256 x 96, as the layout puts it.
convert "$title" -crop 256x96+192+60 +repage -alpha off "$run/title_picture.png"
convert "$source/assets/pictures/title.bmp" -alpha off "$run/title_bmp.png"
differing=$(compare -metric AE "$run/title_picture.png" "$run/title_bmp.png" null: 2>&1 || true)
[[ "$differing" == 0 ]] || fail "the title picture differs from title.bmp in $differing pixels"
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
(cd "$game_folder" && exec wine lanzette.exe >"$run/second.log" 2>&1) &
second=$!
box=""
for _ in $(seq 300); do
    kill -0 "$second" 2>/dev/null || break
    for id in $(xdotool search --onlyvisible --name '^ランツェット$' 2>/dev/null || true); do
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
# Clicked for the focus (there is no window manager), then its OK.
xdotool mousemove --window "$box" 10 10 click 1 || true
sleep 0.3
xdotool key Return || true
for _ in $(seq 100); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
kill -0 "$second" 2>/dev/null && fail "the second start did not end with its box"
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
# The middle of the arrow's glyph, "X Y", or nothing when no arrow shows; the glyph turns
# with the arrow, so places a few pixels apart are the same place.
arrow_at() {
    above "$(share_of "$1" "#00FF00" 640x512+0+0)" 0.00002 || return 0
    convert "$1" -alpha off -fuzz 35% -fill black +opaque "#00FF00" -trim \
        -format "%[fx:page.x + w / 2] %[fx:page.y + h / 2]" info:
}
apart() { # two places, and how far apart they must at least be
    awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { split(a, p, " "); split(b, q, " ");
        exit !((p[1] - q[1]) ^ 2 + (p[2] - q[2]) ^ 2 >= d ^ 2) }'
}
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

# M mutes and a second M unmutes, each remembered in the settings file at once.
for muted in true false; do
    xdotool key m
    remembered=""
    for _ in $(seq 50); do
        tr -d '\r' <"$settings" | grep -qx "mute=$muted" && remembered=yes && break
        sleep 0.1
    done
    [[ -n "$remembered" ]] || fail "M did not leave mute=$muted in the settings file: $(cat "$settings")"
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
# A stage file without starts is refused in a message box, and the game ends with status 1.
: >"$run/empty.txt"
(cd "$run" && exec wine "$game_folder/lanzette.exe" empty.txt >"$run/refused.log" 2>&1) &
GAME_PID=$!
box=""
for _ in $(seq 300); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    box=$(xdotool search --onlyvisible --name '^ランツェット$' 2>/dev/null | head -1 || true)
    [[ -n "$box" ]] && break
    sleep 0.1
done
[[ -n "$box" ]] || fail "no message box for a stage file without starts"
sleep 0.5
import -window "$box" "$run/refused_box.png"
xdotool mousemove --window "$box" 10 10 click 1 || true
sleep 0.3
xdotool key Return || true
for _ in $(seq 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && fail "the refused game did not end after OK"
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
echo "windows title: ok"
