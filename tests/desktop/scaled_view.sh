#!/usr/bin/env bash
# The bigger picture and the extra ways in, as a player uses them: a window at scale 2
# shows the 1x picture pixel for pixel, a click at 2x coordinates starts the game, Space
# moves the arrow and releasing it turns it, M silences the sound, F11 fills the screen
# and Ctrl+Q ends the game.
export LANZETTE_XVFB_SCREEN=1920x1200x24
source "$(dirname "$0")/common.bash"

# Full screen and focus need a window manager.
openbox --sm-disable >/dev/null 2>&1 &
WM_PID=$!
trap 'cleanup; kill $WM_PID 2>/dev/null || true' EXIT
sleep 1

# The board cell (of 32 x 32 pixels at 2x) that holds the green arrow in a screenshot.
arrow_cell() {
    local box x y
    box=$(convert "$1" -alpha off -fuzz 20% -fill black +opaque "#00FF00" -format "%@" info: 2>/dev/null)
    [[ "$box" != 0x0* ]] || fail "no arrow in $1"
    x=${box#*+}
    y=${x#*+}
    x=${x%%+*}
    echo "$((x / 32)),$((y / 32))"
}

# Bytes that the disk audio driver writes from now over the given seconds; true when all
# of them are silence.
silent_for() {
    local from to
    from=$(stat -c %s "$SDL_DISKAUDIOFILE")
    sleep "$1"
    to=$(stat -c %s "$SDL_DISKAUDIOFILE")
    [[ $to -gt $from ]] || fail "the sound output stopped instead of playing silence"
    [[ $(tail -c +$((from + 1)) "$SDL_DISKAUDIOFILE" | head -c $((to - from)) | tr -d '\000' | wc -c) -eq 0 ]]
}

# An open board with rows of walls at the top and the bottom: the arrow starts in the
# middle, so a few steps in any direction never reach a wall.
walls=$(for column in $(seq 40); do printf '\x81\xa0'; done)
{
    printf '%s\r\n' "$walls"
    for row in $(seq 2 31); do
        if [[ $row -eq 16 ]]; then printf '%19s\x82\x72\r\n' ''; else printf '\r\n'; fi
    done
    printf '%s\r\n' "$walls"
} >"$WORK_DIR/stage.dat"
for stage in 1 2 3 4 5 6; do cat "$WORK_DIR/stage.dat"; done >"$WORK_DIR/lumodat.dat"

start_game --window-scale 2
game_id=$(wait_window "$GAME_PID" 1280x1024 60) || fail "no 1280x1024 game window"
wait_for_colour "$game_id" title2 "#C0C0FF" 1280x60+0+840 0.001 20 || fail "no credit line at 2x"
sleep 0.5
shot "$game_id" "$WORK_DIR/title2.png"

# The same screen at 1x, pixel for pixel.
xdotool windowactivate --sync "$game_id"
xdotool key ctrl+minus
wait_window "$GAME_PID" 640x512 10 >/dev/null || fail "Ctrl+- did not make the window 640x512"
sleep 0.5
shot "$game_id" "$WORK_DIR/title1.png"
convert "$WORK_DIR/title2.png" -sample 50% "$WORK_DIR/title2-halved.png"
differing=$(compare -metric AE "$WORK_DIR/title2-halved.png" "$WORK_DIR/title1.png" null: 2>&1 || true)
[[ "$differing" == "0" ]] || fail "the 2x picture halved differs from the 1x one in $differing pixels"

xdotool key ctrl+equal
wait_window "$GAME_PID" 1280x1024 10 >/dev/null || fail "Ctrl+= did not make the window 1280x1024"

# A click at 2x coordinates on the title starts the game: the board's walls come.
click_at "$game_id" 640 700
# The bottom row of walls stands in place once the board has slid in.
wait_for_colour "$game_id" board "#FFFFFF" 1280x32+0+992 0.1 30 || fail "the click did not start the game"
wait_for_colour "$game_id" before-space "#00FF00" 1280x1024+0+0 0.00001 10 20 || fail "no arrow"
before=$(arrow_cell "$WORK_DIR/before-space.png")

# Holding Space moves the arrow; released, it turns in its cell at once. Released and held
# again before the idle spin's first turn (no sooner than its fourth tick, 165 ms), it goes
# on at a right angle: across and along. The release and the next press are 10 ms apart,
# so that SDL does not take them for the key's repeat.
xdotool windowactivate --sync "$game_id"
xdotool keydown space sleep 0.25 keyup space sleep 0.01 keydown space sleep 0.25 keyup space
sleep 0.1
shot "$game_id" "$WORK_DIR/after-space.png"
after=$(arrow_cell "$WORK_DIR/after-space.png")
[[ "$after" != "$before" ]] || fail "holding Space did not move the arrow (cell $before)"
[[ ${before%,*} != "${after%,*}" && ${before#*,} != "${after#*,}" ]] ||
    fail "releasing Space did not turn the arrow: it went straight from $before to $after"
sleep 0.5
shot "$game_id" "$WORK_DIR/later.png"
[[ "$(arrow_cell "$WORK_DIR/later.png")" == "$after" ]] || fail "the arrow went on after Space was released"

# M silences all sound and brings it back; the choice is remembered.
sleep 1
sound_came_out || fail "no stage music"
xdotool key m
sleep 0.5
silent_for 1.5 || fail "M did not silence the sound"
grep -q "mute=true" "$XDG_CONFIG_HOME/lanzette/settings.ini" || fail "the mute was not remembered"
xdotool key m
sleep 0.5
silent_for 1.5 && fail "M did not bring the sound back"

# F11 fills the screen: the picture at the largest whole factor, centred in black bars.
xdotool key F11
wait_window "$GAME_PID" 1920x1200 10 >/dev/null || fail "F11 did not fill the screen"
sleep 1
import -window root "$WORK_DIR/fullscreen.png"
above "$(share_of "$WORK_DIR/fullscreen.png" "#FFFFFF" 1280x32+320+88)" 0.05 || fail "no walls where the picture should stand"
above "$(share_of "$WORK_DIR/fullscreen.png" "#FFFFFF" 320x1200+0+0 20)" 0 && fail "the left bar is not black"
above "$(share_of "$WORK_DIR/fullscreen.png" "#FFFFFF" 1920x88+0+0 20)" 0 && fail "the top bar is not black"

# Ctrl+Q ends the game like the close button.
xdotool key ctrl+q
for _ in $(seq 30); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && fail "Ctrl+Q did not end the game"
wait "$GAME_PID" || fail "the game ended with an error after Ctrl+Q"
GAME_PID=""
echo "scaled view: ok"
