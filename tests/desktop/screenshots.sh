#!/usr/bin/env bash
# The software centres' screenshots: the title, the first stage in play and a clear screen,
# each checked before it is kept. With a third argument, the folder to copy them into
# (the regenerate_screenshots target gives packaging/screenshots).
source "$(dirname "$0")/common.bash"
out=${3:-}

# Closes the game window and waits for the program to end, so the next start is the first.
close_game() {
    xdotool windowclose "$1" 2>/dev/null || xdotool key --window "$1" alt+F4
    for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end on the close request"
    GAME_PID=""
}

# The real stages, from beside the program.
read -r _ x y < <("$BUILD_DIR/lanzette-stagecheck" "$BUILD_DIR/lumodat.dat" | grep -m1 '^start ')
start_game
game=$(wait_window "$GAME_PID" 640x512 30) || fail "no game window"
wait_for_colour "$game" title "#C0C0FF" 640x30+0+420 0.001 || fail "no title"
sleep 0.5
shot "$game" "$WORK_DIR/title.png"
click_at "$game" 320 300
# In play once the arrow stands on the start cell, where the slide ends.
wait_for_colour "$game" stage "#00FF00" "48x48+$((16 * x - 32))+$((16 * y - 32))" 0.002 15 35 ||
    fail "the first stage did not come up"
sleep 0.3
shot "$game" "$WORK_DIR/stage.png"
above "$(share_of "$WORK_DIR/stage.png" "#FFFFFF")" 0.02 || fail "no walls on the first stage"
close_game "$game"

# A stage that the first press clears.
write_ring_stages "$WORK_DIR/lumodat.dat"
start_game
game=$(wait_window "$GAME_PID" 640x512 30) || fail "no game window the second time"
wait_for_colour "$game" title2 "#C0C0FF" 640x30+0+420 0.001 || fail "no title the second time"
click_at "$game" 320 300
wait_for_colour "$game" ring "#00FF00" 48x48+288+224 0.002 15 35 || fail "the ring stage did not come up"
click_at "$game" 100 100
wait_for_colour "$game" clear "#E0E0E0" 640x40+0+195 0.005 || fail "no clear screen"
sleep 0.3
shot "$game" "$WORK_DIR/clear.png"
above "$(share_of "$WORK_DIR/clear.png" "#E0E0E0" 640x40+0+195)" 0.005 || fail "the clear text went"
close_game "$game"

if [[ -n $out ]]; then
    mkdir -p "$out"
    # Without the capture's time stamps, so an unchanged screen gives the same file.
    for name in title stage clear; do
        convert "$WORK_DIR/$name.png" -strip "$out/$name.png"
    done
fi
echo "screenshots: ok"
