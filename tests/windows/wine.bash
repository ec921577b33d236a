# What the Windows tests share: an X server of their own with Wine on it, in a prefix of the
# test's, and the game's windows found by their caption. Needs x_server.bash sourced first.
# The variables that cleanup_wine ends: X_SERVER_PID, and GAME_PID for a game started.
X_SERVER_PID=""
GAME_PID=""
export WINEDEBUG=-all

# Skips the test (status 77) without a tool that it needs, builds the game for Windows into
# WORK/out (kept between runs, so that only what changed is built again) and makes the run's
# folder WORK/run afresh: sets game_folder and run. SOURCE is the source tree.
prepare_windows_test() {
    local source=$1 work=$2 tool
    for tool in wine wineserver x86_64-w64-mingw32-g++ makensis Xvfb xdotool convert compare; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: no $tool (scripts/install-deps.sh test installs it)"
            exit 77
        fi
    done
    "$source/scripts/build-windows.sh" "$work/out" >/dev/null
    game_folder=$work/out/lanzette
    run=$work/run
    rm -rf "$run"
    mkdir -p "$run"
}

# Starts an X server of SCREEN (WxHxD) for Wine; WINEPREFIX is the caller's, made there if
# it is not yet.
start_wine_display() {
    start_x_server "$1" || return 1
    export DISPLAY=$X_DISPLAY
    prepare_wine_prefix
}

# Makes WINEPREFIX's Windows, unless it is made. Now and then a new prefix comes out without
# its system ("could not load kernel32.dll, status c0000135" at the first program: seen once,
# while another test on the machine made a prefix of its own); such a prefix is made again, up
# to three times, so that a test fails on the game rather than on Wine's set-up.
prepare_wine_prefix() {
    local attempt
    for attempt in 1 2 3; do
        [[ -f $WINEPREFIX/drive_c/windows/system32/kernel32.dll ]] && return 0
        rm -rf "$WINEPREFIX"
        wineboot --init >/dev/null 2>&1 || true
        wineserver -w 2>/dev/null || true
    done
    [[ -f $WINEPREFIX/drive_c/windows/system32/kernel32.dll ]] ||
        { echo "FAIL: Wine could not make its prefix $WINEPREFIX" >&2; return 1; }
}

cleanup_wine() {
    if [[ -n "$GAME_PID" ]]; then kill "$GAME_PID" 2>/dev/null || true; fi
    GAME_PID=""
    # The prefix's own server, started by this test.
    wineserver -k 2>/dev/null || true
    if [[ -n "$X_SERVER_PID" ]]; then kill "$X_SERVER_PID" 2>/dev/null || true; fi
    X_SERVER_PID=""
}

# The size WxH of a window's drawing area.
window_size() {
    xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}

# The visible windows captioned CAPTION (ランツェット unless given), one id a line.
game_windows() {
    xdotool search --onlyvisible --name "^${1:-ランツェット}\$" 2>/dev/null || true
}

# Answers the message box BOX with OK as a player would (a click for the focus, which no
# window manager gives, then Return) and waits up to 10 s for the process PID to end; false
# if it does not.
answer_box() {
    xdotool mousemove --window "$1" 10 10 click 1 || true
    sleep 0.3
    xdotool key Return || true
    for _ in $(seq 100); do
        kill -0 "$2" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# Waits for the game window of GAME_PID, its drawing area a whole multiple of 640 x 512 (the
# wait window before it is of another shape), and prints its id and scale; false if the game
# ends or none comes within the given seconds.
wait_for_game_window() {
    local end=$((SECONDS + $1)) id size scale
    while [[ $SECONDS -le $end ]]; do
        kill -0 "$GAME_PID" 2>/dev/null || return 1
        for id in $(game_windows); do
            size=$(window_size "$id")
            for scale in 1 2 3 4; do
                if [[ $size == "$((640 * scale))x$((512 * scale))" ]]; then
                    echo "$id $scale"
                    return 0
                fi
            done
        done
        sleep 0.1
    done
    return 1
}
