#!/usr/bin/env bash
# Remembered settings that cannot be read never hold up the start: a FIFO as settings.ini,
# which would wait for a writer, is passed over with one line on standard error, and the
# game shows its window. Options on the command line are for their run alone: what the
# player changes is saved over what the file held, never the options, and a settings.ini
# that is a symbolic link stays one.
export LANZETTE_XVFB_SCREEN=1920x1200x24
source "$(dirname "$0")/common.bash"

SETTINGS="$XDG_CONFIG_HOME/lanzette/settings.ini"

mkdir -p "$XDG_CONFIG_HOME/lanzette"
mkfifo "$SETTINGS"
start_game
wait_window "$GAME_PID" 640x512 30 >/dev/null || fail "no game window with a FIFO as settings.ini"
[[ $(grep -c "settings.ini" "$WORK_DIR/game.log") -eq 1 ]] ||
    fail "not one line on standard error about the FIFO"
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""
rm "$SETTINGS"

# Full screen and focus need a window manager.
openbox --sm-disable >/dev/null 2>&1 &
WM_PID=$!
trap 'cleanup; kill $WM_PID 2>/dev/null || true' EXIT
sleep 1

# Waits until the saved settings hold a line.
wait_saved() {
    for _ in $(seq 50); do
        grep -qx "$1" "$SETTINGS" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

end_with_ctrl_q() {
    xdotool key ctrl+q
    for _ in $(seq 30); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    wait "$GAME_PID" || fail "the game ended with an error after Ctrl+Q"
    GAME_PID=""
}

# Started in full screen with no file, the player mutes: the mute is saved, the full screen
# and the desktop's own scale are not.
start_game --fullscreen
game_id=$(wait_window "$GAME_PID" 1920x1200 60) || fail "no full-screen window for --fullscreen"
xdotool windowactivate --sync "$game_id"
xdotool key m
wait_saved "mute=true" || fail "M under --fullscreen did not save mute=true"
grep -qx "fullscreen=false" "$SETTINGS" || fail "M under --fullscreen saved: $(tr '\n' ' ' <"$SETTINGS")"
grep -q "^window_scale=" "$SETTINGS" && fail "M saved the desktop's scale: $(tr '\n' ' ' <"$SETTINGS")"
end_with_ctrl_q

# Kept elsewhere, with a link to it: started muted, the player makes the window larger and
# smaller again. The scale is saved through the link, the mute stays as the file had it.
mkdir -p "$WORK_DIR/dotfiles"
mv "$SETTINGS" "$WORK_DIR/dotfiles/lanzette.ini"
printf '[lanzette]\nfullscreen=false\nmute=false\n' >"$WORK_DIR/dotfiles/lanzette.ini"
ln -s "$WORK_DIR/dotfiles/lanzette.ini" "$SETTINGS"
start_game --mute
game_id=$(wait_window "$GAME_PID" 640x512 60) || fail "no 640x512 game window for --mute"
xdotool windowactivate --sync "$game_id"
xdotool key ctrl+equal
wait_window "$GAME_PID" 1280x1024 10 >/dev/null || fail "Ctrl+= did not make the window 1280x1024"
xdotool key ctrl+minus
wait_window "$GAME_PID" 640x512 10 >/dev/null || fail "Ctrl+- did not make the window 640x512"
wait_saved "window_scale=1" || fail "Ctrl+= and Ctrl+- under --mute did not save window_scale=1"
grep -qx "mute=false" "$SETTINGS" || fail "Ctrl+= and Ctrl+- under --mute saved: $(tr '\n' ' ' <"$SETTINGS")"
[[ -L "$SETTINGS" && "$(readlink "$SETTINGS")" == "$WORK_DIR/dotfiles/lanzette.ini" ]] ||
    fail "settings.ini is no longer the link to dotfiles/lanzette.ini"
[[ $(ls -A "$WORK_DIR/dotfiles") == lanzette.ini ]] || fail "left beside the file: $(ls -A "$WORK_DIR/dotfiles")"
end_with_ctrl_q
echo "settings file: ok"
