#!/usr/bin/env bash
# A signal that asks the game to end, sent while a message box is up, ends the game as the
# box's OK would, and the box goes with it: no process of the game stays behind, the box
# leaves the screen and the next start is not refused. Killed outright, the game takes its
# box along too.
source "$(dirname "$0")/common.bash"

HOLDER=""
trap 'cleanup; [[ -z "$HOLDER" ]] || kill "$HOLDER" 2>/dev/null || true' EXIT

# True while a process runs (a zombie has ended).
alive() {
    [[ -e /proc/$1 ]] && [[ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" != Z ]]
}

# Starts the game and waits for its message box; sets BOX_PROCESSES to the processes that
# the game forked (SDL draws the box in one of its own).
start_game_to_box() {
    start_game
    wait_message_box 60 >/dev/null || fail "no message box ($1)"
    BOX_PROCESSES=$(pgrep -P "$GAME_PID" || true)
}

# Fails unless the game ends soon with the given status, leaving no process and no box.
expect_end() {
    local what=$1 wanted=$2 status=0
    for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$GAME_PID" 2>/dev/null && fail "$what did not end the game"
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    [[ $status -eq $wanted ]] || fail "$what ended the game with status $status, not $wanted"
    for process in $BOX_PROCESSES; do
        for _ in $(seq 30); do alive "$process" || break; sleep 0.1; done
        alive "$process" && fail "$what left the box's process $process running"
    done
    [[ -z "$(wait_message_box 1)" ]] || fail "$what left the box on the screen"
}

# The "already running" box, with the lock held as a running game holds it.
(umask 077 && exec 9>"$XDG_RUNTIME_DIR/lanzette.lock" && flock -n 9 && exec sleep 600) &
HOLDER=$!
sleep 0.5
for signal in TERM INT HUP; do
    start_game_to_box "already running, SIG$signal"
    grep -q "すでに起動しています。" "$WORK_DIR/game.log" || fail "the box is not the one for a second start"
    kill -"$signal" "$GAME_PID"
    expect_end "SIG$signal during the box for a second start" 0
done
kill "$HOLDER"
wait "$HOLDER" 2>/dev/null || true
HOLDER=""

# The stage-file box of a game that holds the lock itself; each next start must find the
# lock free again.
: >"$WORK_DIR/lumodat.dat"
for signal in TERM INT HUP KILL; do
    start_game_to_box "stage file, SIG$signal"
    grep -q "すでに起動しています。" "$WORK_DIR/game.log" && fail "a start after SIG$signal was refused"
    grep -q "lanzette-stagecheck" "$WORK_DIR/game.log" || fail "the box is not the one for the stage file"
    kill -"$signal" "$GAME_PID"
    if [[ $signal == KILL ]]; then
        expect_end "SIGKILL during the stage-file box" 137
    else
        expect_end "SIG$signal during the stage-file box" 1
    fi
done

# After all that, a start is not refused, and OK still ends the game.
start_game_to_box "after the signals"
grep -q "すでに起動しています。" "$WORK_DIR/game.log" && fail "the start after SIGKILL was refused"
xdotool key --window "$(wait_message_box 1)" Return
expect_end "OK on the stage-file box" 1
echo "signals during message boxes: ok"
