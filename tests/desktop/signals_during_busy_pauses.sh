#!/usr/bin/env bash
# A signal that asks the game to end ends it within half a second also while the game counts
# out a busy pause and handles no events: SIGTERM, SIGINT and SIGHUP, each during the slide
# into stage 1 and during a crash, and on the title beside them; every time with status 0, as
# the close button ends the game.
source "$(dirname "$0")/common.bash"
export SDL_AUDIODRIVER=dummy

# The game shares one processor with a busy loop, as on a loaded machine: its slides and its
# crash then take about twice as long as alone, longer than a signal may wait.
cpu=$(taskset -cp $$ | sed 's/.*: //; s/.*[,-]//')
taskset -c "$cpu" bash -c 'while :; do :; done' &
LOAD_PID=$!
trap 'cleanup; kill "$LOAD_PID" 2>/dev/null || true; release 2>/dev/null || true' EXIT

# True while a process runs (a zombie has ended).
alive() {
    [[ -e /proc/$1 ]] && [[ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" != Z ]]
}

# Starts the game on the shared processor and brings it to a state; GAME is its window.
start_in() {
    local state=$1
    start_game
    taskset -a -cp "$cpu" "$GAME_PID" >/dev/null
    GAME=$(wait_window "$GAME_PID" 640x512 60) || fail "no game window ($state)"
    wait_for_colour "$GAME" title "#C0C0FF" 640x30+0+420 0.001 20 || fail "no title ($state)"
    case $state in
    title) ;;
    slide)
        click_at "$GAME" 320 300
        sleep 0.2
        ;;
    crash)
        click_at "$GAME" 320 300
        wait_for_colour "$GAME" stage "#00FF00" 640x512+0+0 0.00002 30 35 || fail "no arrow on the board"
        # Held, the arrow runs until it meets a wall; the first crash tiles start the crash.
        press_at "$GAME" 320 256
        wait_for_colour "$GAME" crash "#D90000" 640x512+0+0 0.0001 30 || fail "no crash tiles"
        ;;
    esac
}

for signal in TERM INT HUP; do
    for state in title slide crash; do
        what="SIG$signal during the $state"
        start_in "$state"
        sent=$(date +%s%N)
        kill -"$signal" "$GAME_PID"
        while alive "$GAME_PID" && (($(date +%s%N) - sent < 3000000000)); do sleep 0.01; done
        took_ms=$((($(date +%s%N) - sent) / 1000000))
        alive "$GAME_PID" && fail "$what did not end the game within 3 s"
        status=0
        wait "$GAME_PID" || status=$?
        GAME_PID=""
        release
        echo "$what: gone after $took_ms ms"
        ((took_ms <= 500)) || fail "$what ended the game only after $took_ms ms"
        [[ $status -eq 0 ]] || fail "$what ended the game with status $status, not 0"
    done
done
echo "signals during busy pauses: ok"
