#!/usr/bin/env bash
# Plays as a player would: from the title into stage 1, three crashes into walls (a
# restart after each of the first two), the game-over screen, and back to the title.
source "$(dirname "$0")/common.bash"

start_game
game=$(wait_window "$GAME_PID" 640x512 30) || fail "no game window"
wait_for_colour "$game" title0 "#C0C0FF" 640x30+0+420 0.001 || fail "no title"
click_at "$game" 320 300
wait_for_colour "$game" stage "#00FF00" 640x512+0+0 0.00002 15 35 || fail "no arrow on the board"
above "$(share_of "$WORK_DIR/stage.png" "#FFFFFF")" 0.01 || fail "no walls on the board"
above "$(share_of "$WORK_DIR/stage.png" "#FF0000" 640x30+0+5)" 0.001 && fail "the title still shows"

# Holding the button runs the arrow until, sooner or later, it meets a wall.
crash_until_red() {
    local n=$1
    press_at "$game" 320 256
    for i in $(seq 150); do
        shot "$game" "$WORK_DIR/crash$n.png"
        if above "$(share_of "$WORK_DIR/crash$n.png" "#D90000")" 0.0003; then
            release
            return 0
        fi
        sleep 0.1
    done
    release
    return 1
}

for n in 1 2; do
    crash_until_red "$n" || fail "no crash tiles after holding the button ($n)"
    # The restart slides the fresh board in; the arrow stands on its start again.
    wait_for_colour "$game" "restart$n" "#00FF00" 640x512+0+0 0.00002 15 35 ||
        fail "no arrow after the restart ($n)"
    above "$(share_of "$WORK_DIR/restart$n.png" "#D90000")" 0.0003 && fail "crash tiles after the restart ($n)"
done

crash_until_red 3 || fail "no third crash"
# The board goes (walls hold #E0E0E0 too) and the game-over text stays.
gone=""
for _ in $(seq 100); do
    shot "$game" "$WORK_DIR/gameover.png"
    if ! above "$(share_of "$WORK_DIR/gameover.png" "#FFFFFF")" 0.005; then gone=yes; break; fi
    sleep 0.1
done
[[ -n "$gone" ]] || fail "the board still shows after the game over"
above "$(share_of "$WORK_DIR/gameover.png" "#E0E0E0" 640x40+0+195)" 0.002 || fail "no GAME OVER text"

click_at "$game" 320 300
wait_for_colour "$game" title "#C0C0FF" 640x30+0+420 0.001 || fail "no title after the game over"
sound_came_out || fail "no sound"
echo "play to game over: ok"
