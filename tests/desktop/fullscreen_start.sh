#!/usr/bin/env bash
# Full screen from the start, asked for on the command line or remembered from the last
# game: the title shows at once, every time, at the largest whole factor in black bars, pixel
# for pixel the title of a window at scale 1. Leaving full screen for a window larger than
# the desktop shows the title there too.
export LANZETTE_XVFB_SCREEN=1920x1080x24
source "$(dirname "$0")/common.bash"

# Full screen needs a window manager.
openbox --sm-disable >/dev/null 2>&1 &
WM_PID=$!
trap 'cleanup; kill $WM_PID 2>/dev/null || true' EXIT
sleep 1

# The wait count is measured anew at each start: it is left out of every comparison.
without_count() {
    convert "$1" -fill black -draw "rectangle 0,440 639,479" "$2"
}

end_game() {
    kill "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=""
}

# The mean of a region of a picture: 0 when it is all black.
mean_of() {
    convert "$1" -crop "$2" +repage -format "%[fx:mean]" info:
}

start_game --window-scale 1
game=$(wait_window "$GAME_PID" 640x512 60) || fail "no game window at scale 1"
wait_for_colour "$game" title "#C0C0FF" 640x30+0+420 0.001 20 || fail "no title at scale 1"
sleep 0.5
shot "$game" "$WORK_DIR/title.png"
without_count "$WORK_DIR/title.png" "$WORK_DIR/reference.png"
end_game

# On 1920 x 1080 the picture stands at scale 2, 1280 x 1024, at (320, 28).
full_screen_title() {
    local name=$1
    wait_window "$GAME_PID" 1920x1080 60 >/dev/null || fail "no full-screen window ($name)"
    wait_for_colour root "$name" "#C0C0FF" 1280x60+320+868 0.001 10 || fail "no title in full screen ($name)"
    sleep 0.5
    import -window root "$WORK_DIR/$name.png"
    convert "$WORK_DIR/$name.png" -crop 1280x1024+320+28 +repage -sample 50% "$WORK_DIR/$name-halved.png"
    without_count "$WORK_DIR/$name-halved.png" "$WORK_DIR/$name-compared.png"
    differing=$(compare -metric AE "$WORK_DIR/$name-compared.png" "$WORK_DIR/reference.png" null: 2>&1 || true)
    [[ "$differing" == "0" ]] || fail "the full-screen title halved differs from the window's in $differing pixels ($name)"
    for bar in 320x1080+0+0 320x1080+1600+0 1920x28+0+0 1920x28+0+1052; do
        [[ "$(mean_of "$WORK_DIR/$name.png" "$bar")" == "0" ]] || fail "the bar $bar is not black ($name)"
    done
}

for run in 1 2; do
    start_game --fullscreen
    full_screen_title "option$run"
    end_game
done
grep -q "fullscreen=true" "$XDG_CONFIG_HOME/lanzette/settings.ini" 2>/dev/null &&
    fail "--fullscreen was remembered"

mkdir -p "$XDG_CONFIG_HOME/lanzette"
printf '[lanzette]\nwindow_scale=1\nfullscreen=true\nmute=false\n' >"$XDG_CONFIG_HOME/lanzette/settings.ini"
for run in 1 2; do
    start_game
    full_screen_title "remembered$run"
    end_game
done

# Leaving full screen at scale 3, whose window is taller than the desktop.
rm "$XDG_CONFIG_HOME/lanzette/settings.ini"
start_game --window-scale 3 --fullscreen
game=$(wait_window "$GAME_PID" 1920x1080 60) || fail "no full-screen window at scale 3"
wait_for_colour root scale3-full "#C0C0FF" 1280x60+320+868 0.001 10 || fail "no title in full screen at scale 3"
xdotool windowactivate --sync "$game"
xdotool key F11
for _ in $(seq 50); do
    [[ "$(window_size "$game")" != 1920x1080 ]] && break
    sleep 0.1
done
[[ "$(window_size "$game")" != 1920x1080 ]] || fail "F11 did not leave full screen"
# The rules text, white, shows on the screen whatever part of the window does.
wait_for_colour root windowed "#FFFFFF" 1920x1080+0+0 0.002 10 || fail "nothing shows after leaving full screen"
end_game
echo "full-screen start: ok"
