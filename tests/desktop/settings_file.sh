#!/usr/bin/env bash
# Remembered settings that cannot be read never hold up the start: a FIFO as settings.ini,
# which would wait for a writer, is passed over with one line on standard error, and the
# game shows its window.
source "$(dirname "$0")/common.bash"

mkdir -p "$XDG_CONFIG_HOME/lanzette"
mkfifo "$XDG_CONFIG_HOME/lanzette/settings.ini"
start_game
wait_window "$GAME_PID" 640x512 30 >/dev/null || fail "no game window with a FIFO as settings.ini"
[[ $(grep -c "settings.ini" "$WORK_DIR/game.log") -eq 1 ]] ||
    fail "not one line on standard error about the FIFO"
echo "settings file: ok"
