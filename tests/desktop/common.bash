# Helpers for the desktop tests: the real game in a real X window under Xvfb.
# Sourced by each test with: source common.bash BUILD_DIR WORK_DIR

set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/x_server.bash"
X_SERVER_PID=""
if ! start_x_server "${LANZETTE_XVFB_SCREEN:-1024x768x24}"; then
    kill "$X_SERVER_PID" 2>/dev/null || true
    echo "FAIL: no X server" >&2
    exit 1
fi
export DISPLAY=$X_DISPLAY

BUILD_DIR=$(realpath "$1")
WORK_DIR=$2
rm -rf "$WORK_DIR"
mkdir -p "$WORK_DIR"
WORK_DIR=$(realpath "$WORK_DIR")
# Our own lock folder, so that no other running game counts as the first instance.
export XDG_RUNTIME_DIR="$WORK_DIR/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
# Nor any remembered settings of the player running the tests.
export XDG_CONFIG_HOME="$WORK_DIR/config"
export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$WORK_DIR/audio.raw"

GAME_PID=""
cleanup() {
    if [[ -n "$GAME_PID" ]]; then kill "$GAME_PID" 2>/dev/null || true; fi
    kill "$X_SERVER_PID" 2>/dev/null || true
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [[ -s "$WORK_DIR/game.log" ]]; then
        echo "--- the game's output:" >&2
        tail -n 20 "$WORK_DIR/game.log" >&2
    fi
    exit 1
}

# Starts the game from a folder without a stage file, so it uses the one beside itself;
# arguments go to the game.
start_game() {
    (cd "$WORK_DIR" && exec "$BUILD_DIR/lanzette" "$@" >"$WORK_DIR/game.log" 2>&1) &
    GAME_PID=$!
}

# Writes a stage file of six stages whose start is ringed by the couple, so that every
# press clears.
write_ring_stages() {
    local star=$'\x81\x99' start=$'\x82\x72' pad
    pad=$(printf '%19s' '')
    for stage in 1 2 3 4 5 6; do
        for row in $(seq 32); do
            case $row in
            15 | 17) printf '%s%s\r\n' "$pad" "$star" ;;
            16) printf '%s%s%s%s\r\n' "${pad:1}" "$star" "$start" "$star" ;;
            *) printf '\r\n' ;;
            esac
        done
    done >"$1"
}

# Waits for a shown window of a process whose drawing area has the given size
# (or any size); prints its id.
wait_window() {
    local pid=$1 size=${2:-} seconds=${3:-20} id
    for _ in $(seq $((seconds * 10))); do
        # A game that has ended shows no window any more.
        kill -0 "$pid" 2>/dev/null || return 1
        for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
            if [[ -z "$size" ]] || [[ "$(window_size "$id")" == "$size" ]]; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# Waits for the game's message box, which carries no process id: the top-level window of
# no class with the game's caption. Prints its id.
wait_message_box() {
    local seconds=${1:-10} box
    for _ in $(seq $((seconds * 10))); do
        box=$(xwininfo -root -children | awk '/"ランツェット": \(\)  / { print $1 }' | head -1)
        if [[ -n "$box" ]]; then
            echo "$box"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

window_size() {
    xwininfo -id "$1" 2>/dev/null | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}

# The window's drawing area as a PNG.
shot() {
    import -window "$1" "$2"
}

# The share of pixels near a colour (not black), in a region WxH+X+Y of a picture; how
# near is a percentage of the colour space, 8 unless given.
share_of() {
    local picture=$1 colour=$2 region=${3:-640x512+0+0} fuzz=${4:-8}
    convert "$picture" -crop "$region" +repage -alpha off -fuzz "$fuzz%" -fill black +opaque "$colour" \
        -fuzz "$fuzz%" -fill white -opaque "$colour" -colorspace gray -format "%[fx:mean]" info:
}

# True when a share is above a threshold.
above() {
    awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'
}

# Presses in the window at (x, y) of its drawing area.
press_at() {
    xdotool mousemove --window "$1" "$2" "$3"
    sleep 0.05
    xdotool mousedown 1
}

release() {
    xdotool mouseup 1
}

click_at() {
    press_at "$1" "$2" "$3"
    sleep 0.05
    release
}

# True when the disk audio driver wrote something that is not silence.
sound_came_out() {
    [[ -s "$SDL_DISKAUDIOFILE" ]] && [[ $(tr -d '\000' <"$SDL_DISKAUDIOFILE" | head -c 64 | wc -c) -gt 0 ]]
}

# Takes screenshots of a window into NAME.png until the share of a colour in a region
# rises above a threshold; false if that does not happen within the given seconds.
wait_for_colour() {
    local window=$1 name=$2 colour=$3 region=$4 threshold=$5 seconds=${6:-10} fuzz=${7:-8}
    local end=$((SECONDS + seconds))
    while [[ $SECONDS -le $end ]]; do
        shot "$window" "$WORK_DIR/$name.png"
        above "$(share_of "$WORK_DIR/$name.png" "$colour" "$region" "$fuzz")" "$threshold" && return 0
        sleep 0.1
    done
    return 1
}
