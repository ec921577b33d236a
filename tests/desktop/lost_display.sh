#!/usr/bin/env bash
# A lost display ends the game with status 1 and one line on standard error, on whichever of
# its threads notices first, with nothing else said: the window killed by another client
# during a slide, at scales 1 and 2, and the X server gone during a slide.
export LANZETTE_XVFB_SCREEN=1920x1200x24
source "$(dirname "$0")/common.bash"
# No sound is listened to; the disk driver's own warnings would stand among the lines.
export SDL_AUDIODRIVER=dummy

# Starts the game at a scale and clicks its title, so that the board slides in; GAME is its
# window.
start_sliding() {
    local scale=$1 where=${2:-}
    start_game --window-scale "$scale"
    GAME=$(wait_window "$GAME_PID" "$((640 * scale))x$((512 * scale))" 60) ||
        fail "no game window at scale $scale $where"
    wait_for_colour "$GAME" "title$scale" "#C0C0FF" "$((640 * scale))x$((30 * scale))+0+$((420 * scale))" 0.001 20 ||
        fail "no title at scale $scale $where"
    click_at "$GAME" $((320 * scale)) $((300 * scale))
    sleep 0.3
}

# The game ends by itself with status 1, the line about the display and no other words.
ended_for_lost_display() {
    local what=$1 status=0
    for _ in $(seq 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$GAME_PID" 2>/dev/null && fail "the game runs on without its display ($what)"
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    [[ $status -eq 1 ]] || fail "the game ended with status $status, not 1 ($what)"
    [[ $(grep -cx "lanzette: lost the connection to the display" "$WORK_DIR/game.log") -eq 1 ]] ||
        fail "not one line about the lost display ($what)"
    # Only the game's own lines, such as the soundfont's: no Xlib message, no abort.
    if grep -v "^lanzette: " "$WORK_DIR/game.log" >&2; then fail "more said on standard error ($what)"; fi
}

for scale in 1 2; do
    start_sliding "$scale"
    xdotool windowkill "$GAME"
    ended_for_lost_display "window killed at scale $scale"
done

# A display of its own, to be killed under the game.
main_server=$X_SERVER_PID
start_x_server 1400x1100x24 || fail "no second X server"
server=$X_SERVER_PID
X_SERVER_PID=$main_server
main_display=$DISPLAY
export DISPLAY=$X_DISPLAY
start_sliding 2 "on the second X server"
kill "$server"
export DISPLAY=$main_display
ended_for_lost_display "server killed"
echo "lost display: ok"
