#!/usr/bin/env bash
# Another program destroying the game's window while the game keeps its connection to the
# display ends the game with status 1 and one line on standard error, with nothing else
# said (no Xlib message, no abort): on the title, during the slide into stage 1 and with
# the button held on the board, at scales 1 and 2.
export LANZETTE_XVFB_SCREEN=1920x1200x24
source "$(dirname "$0")/common.bash"
# No sound is listened to; the disk driver's own warnings would stand among the lines.
export SDL_AUDIODRIVER=dummy

trap 'cleanup; release 2>/dev/null || true' EXIT

# Starts the game at a scale and brings it to a state; GAME is its window.
start_in() {
    local state=$1 scale=$2
    start_game --window-scale "$scale"
    GAME=$(wait_window "$GAME_PID" "$((640 * scale))x$((512 * scale))" 60) ||
        fail "no game window at scale $scale"
    wait_for_colour "$GAME" "title$scale" "#C0C0FF" "$((640 * scale))x$((30 * scale))+0+$((420 * scale))" 0.001 20 ||
        fail "no title at scale $scale"
    [[ $state == title ]] && return
    # The slide into stage 1 takes about a second.
    click_at "$GAME" $((320 * scale)) $((300 * scale))
    if [[ $state == slide ]]; then
        sleep 0.3
        return
    fi
    wait_for_colour "$GAME" "stage$scale" "#00FF00" "$((640 * scale))x$((512 * scale))+0+0" 0.00002 15 35 ||
        fail "no arrow on the board at scale $scale"
    press_at "$GAME" $((320 * scale)) $((256 * scale))
    sleep 0.3
}

for scale in 1 2; do
    for state in title slide held; do
        what="window destroyed, $state, scale $scale"
        start_in "$state" "$scale"
        xdotool windowclose "$GAME"
        for _ in $(seq 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
        kill -0 "$GAME_PID" 2>/dev/null && fail "the game runs on without its window ($what)"
        status=0
        wait "$GAME_PID" || status=$?
        GAME_PID=""
        release
        [[ $status -eq 1 ]] || fail "the game ended with status $status, not 1 ($what)"
        [[ $(grep -cx "lanzette: another program destroyed the game's window" "$WORK_DIR/game.log") -eq 1 ]] ||
            fail "not one line about the destroyed window ($what)"
        if grep "X Error" "$WORK_DIR/game.log" >&2; then fail "Xlib's message on standard error ($what)"; fi
        # Only the game's own lines, such as the soundfont's.
        if grep -v "^lanzette: " "$WORK_DIR/game.log" >&2; then fail "more said on standard error ($what)"; fi
    done
done
echo "destroyed window: ok"
