#!/usr/bin/env bash
# The command line as a player or a stage author meets it: help and version, a bad option,
# a named stage file that is played instead of lumodat.dat, and remembered settings.
# A 1080-line screen: scale 1 by its height, room for scale 2 by the desktop's.
export LANZETTE_XVFB_SCREEN=1920x1080x24
source "$(dirname "$0")/common.bash"

"$BUILD_DIR/lanzette" --help >"$WORK_DIR/help.txt" || fail "--help did not end with status 0"
for option in --window-scale --fullscreen --mute --stage --language --help --version; do
    grep -q -- "$option" "$WORK_DIR/help.txt" || fail "--help does not list $option"
done
# --language wins over the environment for one run.
LANG=ja_JP.UTF-8 "$BUILD_DIR/lanzette" --language en --help | grep -q "^Usage: lanzette" ||
    fail "--language en does not give English"
LANG=en_US.UTF-8 "$BUILD_DIR/lanzette" --language=ja --help | grep -q "^使い方: lanzette" ||
    fail "--language ja does not give Japanese"
"$BUILD_DIR/lanzette" --version | grep -qx "lanzette [0-9.]*" || fail "--version"
status=0
"$BUILD_DIR/lanzette" --no-such-option >"$WORK_DIR/out.txt" 2>"$WORK_DIR/err.txt" || status=$?
[[ $status -eq 2 ]] || fail "an unknown option ended with status $status, not 2"
[[ ! -s "$WORK_DIR/out.txt" ]] || fail "an unknown option wrote to standard output"
grep -q -- "--no-such-option" "$WORK_DIR/err.txt" || fail "the unknown option is not named"
grep -q -- "--window-scale" "$WORK_DIR/err.txt" || fail "no usage on standard error"

# A named stage file with no starts is refused, although lumodat.dat beside the game is
# fine: the named file is the one played.
: >"$WORK_DIR/mine.dat"
start_game mine.dat
box=""
for _ in $(seq 300); do
    box=$(xwininfo -root -children | awk '/"ランツェット": \(\)  / { print $1 }' | head -1)
    [[ -n "$box" ]] && break
    sleep 0.1
done
[[ -n "$box" ]] || fail "no message box for the named stage file without starts"
xdotool key --window "$box" Return
for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
status=0
wait "$GAME_PID" || status=$?
GAME_PID=""
[[ $status -eq 1 ]] || fail "the game ended with status $status, not 1"
grep -q "mine.dat" "$WORK_DIR/game.log" || fail "standard error does not name the named file"

# A damaged settings file: one line on standard error, and the game starts as usual.
mkdir -p "$XDG_CONFIG_HOME/lanzette"
printf 'window_scale=banana\n' >"$XDG_CONFIG_HOME/lanzette/settings.ini"
start_game
wait_window "$GAME_PID" 640x512 60 >/dev/null || fail "no 640x512 game window with a damaged settings file"
[[ $(grep -c "settings.ini" "$WORK_DIR/game.log") -eq 1 ]] || fail "not one line about the damaged settings file"
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""

# A remembered scale, and the command line winning over it for one run.
printf '[lanzette]\nwindow_scale=2\n' >"$XDG_CONFIG_HOME/lanzette/settings.ini"
start_game
wait_window "$GAME_PID" 1280x1024 60 >/dev/null || fail "the remembered scale 2 was not used"
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
start_game --window-scale 1
wait_window "$GAME_PID" 640x512 60 >/dev/null || fail "--window-scale 1 did not win over the file"
grep -q "window_scale=2" "$XDG_CONFIG_HOME/lanzette/settings.ini" || fail "the run overwrote the file"
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""

# A desktop that scales applications by 2 (Xft.dpi 192) gets a window of scale 2 although
# the screen's height alone asks for 1.
rm "$XDG_CONFIG_HOME/lanzette/settings.ini"
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	192"
start_game
wait_window "$GAME_PID" 1280x1024 60 >/dev/null || fail "Xft.dpi 192 did not give scale 2"
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""

# Without a display the game says why, in one line, and ends.
no_display() {
    local status=0
    "$BUILD_DIR/lanzette" >"$WORK_DIR/out.txt" 2>"$WORK_DIR/err.txt" || status=$?
    [[ $status -eq 1 ]] || fail "without a display ($1) the game ended with status $status, not 1"
    [[ $(cat "$WORK_DIR/err.txt") == "lanzette: no display to open a window on ($1)" ]] ||
        fail "without a display ($1) it said: $(cat "$WORK_DIR/err.txt")"
}
(unset DISPLAY WAYLAND_DISPLAY && no_display "neither DISPLAY nor WAYLAND_DISPLAY is set")
(export DISPLAY=:65000 && unset WAYLAND_DISPLAY &&
    no_display "cannot connect to the X server at :65000: Connection refused")
echo "command line: ok"
