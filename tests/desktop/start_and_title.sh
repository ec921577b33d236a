#!/usr/bin/env bash
# Start-up as a player sees it: the wait window, then the title screen; a second start
# is refused with a message and leaves the first game running.
source "$(dirname "$0")/common.bash"

start_game
wait_id=$(wait_window "$GAME_PID" 300x80 10) || fail "no wait window"
shot "$wait_id" "$WORK_DIR/wait.png"
above "$(share_of "$WORK_DIR/wait.png" "#FF0000" 300x80+0+0)" 0.01 || fail "no red text on the wait window"

game_id=$(wait_window "$GAME_PID" 640x512 20) || fail "no game window"
wait_for_colour "$game_id" title "#C0C0FF" 640x30+0+420 0.001 || fail "no credit line"
[[ "$(xdotool getwindowname "$game_id")" == "ランツェット" ]] || fail "game window caption"
[[ "$(LC_ALL=C.UTF-8 xprop -id "$game_id" WM_NAME)" == 'WM_NAME(COMPOUND_TEXT) = "ランツェット"' ]] ||
    fail "the legacy window title is not the caption"
above "$(share_of "$WORK_DIR/title.png" "#FF0000" 640x30+0+5)" 0.005 || fail "no red title line"
above "$(share_of "$WORK_DIR/title.png" "#E8F0FF" 256x96+192+60)" 0.005 || fail "no title picture"
above "$(share_of "$WORK_DIR/title.png" "#FFFFFF" 640x60+0+210)" 0.005 || fail "no white rules text"
above "$(share_of "$WORK_DIR/title.png" "#C0C0FF" 640x30+0+420)" 0.001 || fail "no credit line"
above "$(share_of "$WORK_DIR/title.png" "#FFFFFF" 640x20+0+450)" 0.0005 || fail "no wait count"

# A second start: a message box, no second game window, and an end after OK. Its text
# is readable in a locale that is not UTF-8 too, and goes to standard error as well.
(cd "$WORK_DIR" && LC_ALL=C exec "$BUILD_DIR/lanzette" >"$WORK_DIR/second.log" 2>&1) &
second=$!
box=$(wait_message_box 10) || fail "no message box for the second start"
wait_for_colour "$box" second "#383635" "100x20+0+0" 0.5 || fail "the message box is not drawn"
sleep 0.3
shot "$box" "$WORK_DIR/second.png"
box_width=$(identify -format "%w" "$WORK_DIR/second.png")
box_height=$(identify -format "%h" "$WORK_DIR/second.png")
above "$(share_of "$WORK_DIR/second.png" "#D0D0D0" "${box_width}x$((box_height / 3))+0+0")" 0.02 ||
    fail "the message box shows no text"
grep -q "すでに起動しています。" "$WORK_DIR/second.log" || fail "the message is not on standard error"
[[ -z "$(xdotool search --onlyvisible --pid "$second" 2>/dev/null)" ]] || fail "the second start showed a window of its own"
kill -0 "$second" 2>/dev/null || fail "the second start ended before OK"
xdotool key --window "$box" Return
for _ in $(seq 50); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
kill -0 "$second" 2>/dev/null && fail "the second start did not end after OK"
wait "$second" || fail "the second start ended with an error"
kill -0 "$GAME_PID" || fail "the first game stopped"

sleep 1
sound_came_out || fail "no sound from the title music"

# Closing the window ends the program at once.
xdotool windowclose "$game_id" 2>/dev/null || xdotool key --window "$game_id" alt+F4
for _ in $(seq 30); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end on the close request"
GAME_PID=""
echo "start and title: ok"
