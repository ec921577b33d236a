#!/usr/bin/env bash
# On a 1920 x 1080 desktop the game window, with its frame, never leaves the usable desktop:
# a scale asked for that would not fit gives way to the largest that does, with one line on
# standard error; Ctrl+= stops there and says so once; a rescaled window stays on the
# screen; Ctrl+= in full screen changes nothing, and no scale that does not fit is saved.
export LANZETTE_XVFB_SCREEN=1920x1080x24
source "$(dirname "$0")/common.bash"

# A window manager draws the frames.
openbox --sm-disable >/dev/null 2>&1 &
WM_PID=$!
trap 'cleanup; kill $WM_PID 2>/dev/null || true' EXIT
sleep 1

SETTINGS="$XDG_CONFIG_HOME/lanzette/settings.ini"
TOO_LARGE="ウィンドウの大きさ 3 倍は画面に収まりません。2 倍で表示します。"
AT_LIMIT="画面に収まるウィンドウの大きさは 2 倍までです。"

# Fails unless the window, with the frame that the window manager gave it, lies inside the
# screen.
expect_on_screen() {
    local id=$1 what=$2 x y w h left right top bottom
    read -r x y w h < <(xwininfo -id "$id" |
        awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
             /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }')
    read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    [[ -n "$bottom" ]] || fail "$what: the window has no frame"
    if ((x - left < 0 || y - top < 0 || x + w + right > 1920 || y + h + bottom > 1080)); then
        fail "$what: the window ${w}x$h at $x,$y with its frame ($left $right $top $bottom) leaves the 1920x1080 screen"
    fi
}

# Waits until the window has the given size and has stopped moving.
settle() {
    wait_window "$GAME_PID" "$1" 10 >/dev/null || fail "$2: the window is not $1 but $(window_size "$game_id")"
    sleep 0.5
}

saved_scale() {
    sed -n 's/^window_scale=//p' "$SETTINGS" 2>/dev/null
}

start_game --window-scale 3
game_id=$(wait_window "$GAME_PID" 1280x1024 60) || fail "no 1280x1024 game window for --window-scale 3"
settle 1280x1024 "--window-scale 3"
expect_on_screen "$game_id" "--window-scale 3"
[[ $(grep -c "倍" "$WORK_DIR/game.log") -eq 1 ]] && grep -qF "$TOO_LARGE" "$WORK_DIR/game.log" ||
    fail "not one line on standard error about scale 3 not fitting"

# Twice Ctrl+= at the largest scale: nothing grows, and the player is told once.
xdotool windowactivate --sync "$game_id"
xdotool key ctrl+equal sleep 0.3 key ctrl+equal
sleep 1
settle 1280x1024 "Ctrl+= at scale 2"
[[ $(grep -cF "$AT_LIMIT" "$WORK_DIR/game.log") -eq 1 ]] || fail "not one line on standard error about the largest scale"
[[ "$(saved_scale)" != 3 ]] || fail "scale 3 was saved"

# A small window near the bottom right corner, made larger, stays on the screen.
xdotool key ctrl+minus
settle 640x512 "Ctrl+-"
[[ "$(saved_scale)" == 1 ]] || fail "scale 1 was not saved"
xdotool windowmove "$game_id" 1250 540
sleep 0.5
xdotool key ctrl+equal
settle 1280x1024 "Ctrl+= near the corner"
expect_on_screen "$game_id" "Ctrl+= near the corner"
[[ "$(saved_scale)" == 2 ]] || fail "scale 2 was not saved"

# In full screen, Ctrl+= changes nothing, seen or unseen.
xdotool key F11
settle 1920x1080 "F11"
xdotool key ctrl+equal
sleep 0.5
[[ "$(saved_scale)" == 2 ]] || fail "Ctrl+= in full screen changed the saved scale to $(saved_scale)"
xdotool key F11
settle 1280x1024 "F11 back"
expect_on_screen "$game_id" "back from full screen"
xdotool key ctrl+q
for _ in $(seq 30); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
wait "$GAME_PID" || fail "the game ended with an error after Ctrl+Q"

# A remembered scale that does not fit gives way too, and stays in the file for a desktop
# that has room for it.
printf '[lanzette]\nwindow_scale=3\n' >"$SETTINGS"
start_game
game_id=$(wait_window "$GAME_PID" 1280x1024 60) || fail "no 1280x1024 game window with scale 3 remembered"
settle 1280x1024 "scale 3 remembered"
expect_on_screen "$game_id" "scale 3 remembered"
grep -qF "$TOO_LARGE" "$WORK_DIR/game.log" || fail "no line on standard error about the remembered scale"
[[ "$(saved_scale)" == 3 ]] || fail "the remembered scale was overwritten"
echo "window fits the screen: ok"
