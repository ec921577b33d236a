#!/usr/bin/env bash
# A signal that asks the game to end, sent while the start-up wait window shows, ends it
# at once instead of going on to the title.
source "$(dirname "$0")/common.bash"

for signal in TERM INT HUP; do
    start_game
    wait_window "$GAME_PID" 300x80 20 >/dev/null || fail "no wait window ($signal)"
    # Held still, the game cannot finish its measurement before the signal is in.
    kill -STOP "$GAME_PID"
    kill -"$signal" "$GAME_PID"
    kill -CONT "$GAME_PID"
    for _ in $(seq 30); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$GAME_PID" 2>/dev/null && fail "SIG$signal during the wait window did not end the game"
    status=0
    wait "$GAME_PID" || status=$?
    [[ $status -eq 0 ]] || fail "SIG$signal ended the game with status $status"
    GAME_PID=""
done
echo "signals during the wait window: ok"
