#!/usr/bin/env bash
# What reaches the screen during the slides: frames read back from the X server while the
# board slides in from the title and after a crash, at scales 1 and 2, each show a step of
# the slide; none shows a picture that the game had not finished drawing.
export LANZETTE_XVFB_SCREEN=1920x1200x24
source "$(dirname "$0")/common.bash"

CHECK="$BUILD_DIR/tests/slide_frame_check"

# One stage: walls along the top and the bottom, and a start walled in on its four sides,
# so that the first step crashes. The arrow's cell is (20, 16): pixels 304, 240.
walls=$(for column in $(seq 40); do printf '\x81\xa0'; done)
{
    printf '%s\r\n' "$walls"
    for row in $(seq 2 31); do
        case $row in
        15 | 17) printf '%18s\x81\xa0\x81\xa0\x81\xa0\r\n' '' ;;
        16) printf '%18s\x81\xa0\x82\x72\x81\xa0\r\n' '' ;;
        *) printf '\r\n' ;;
        esac
    done
    printf '%s\r\n' "$walls"
} >"$WORK_DIR/stage.dat"
for stage in 1 2 3 4 5 6; do cat "$WORK_DIR/stage.dat"; done >"$WORK_DIR/lumodat.dat"

# Reads the window's frames from now until the stop file NAME.stop exists; then checks them.
start_reading() {
    local game=$1 scale=$2 name=$3
    rm -f "$WORK_DIR/$name.stop"
    "$CHECK" "$game" "$scale" 304 240 16 16 "$WORK_DIR/$name.stop" >"$WORK_DIR/$name.txt" 2>&1 &
    READER=$!
    sleep 0.5
}

stop_reading() {
    local name=$1
    touch "$WORK_DIR/$name.stop"
    wait "$READER" || {
        cat "$WORK_DIR/$name.txt" >&2
        fail "frames that show no step of the $name"
    }
    echo "$name: $(tail -n 1 "$WORK_DIR/$name.txt")"
}

for scale in 1 2; do
    start_game --window-scale "$scale"
    game=$(wait_window "$GAME_PID" "$((640 * scale))x$((512 * scale))" 60) || fail "no game window at scale $scale"
    wait_for_colour "$game" "title$scale" "#C0C0FF" "$((640 * scale))x$((30 * scale))+0+$((420 * scale))" 0.001 20 ||
        fail "no title at scale $scale"
    sleep 0.5

    start_reading "$game" "$scale" "title-slide-x$scale"
    click_at "$game" $((320 * scale)) $((300 * scale))
    wait_for_colour "$game" "stage$scale" "#00FF00" "$((48 * scale))x$((48 * scale))+$((288 * scale))+$((224 * scale))" 0.002 30 35 ||
        fail "the board did not come up at scale $scale"
    stop_reading "title-slide-x$scale"

    start_reading "$game" "$scale" "crash-slide-x$scale"
    press_at "$game" $((320 * scale)) $((256 * scale))
    wait_for_colour "$game" "crash$scale" "#D90000" "$((640 * scale))x$((512 * scale))+0+0" 0.0003 20 ||
        fail "no crash at scale $scale"
    release
    wait_for_colour "$game" "restart$scale" "#00FF00" "$((48 * scale))x$((48 * scale))+$((288 * scale))+$((224 * scale))" 0.002 60 35 ||
        fail "the board did not come back after the crash at scale $scale"
    stop_reading "crash-slide-x$scale"

    kill "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=""
done
echo "slide frames: ok"
