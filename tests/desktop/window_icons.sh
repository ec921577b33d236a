#!/usr/bin/env bash
# The game window's icon: the 32 x 32 picture first, as SDL sets it, then the same at 64 and
# 128 pixels for desktops that show large window icons.
source "$(dirname "$0")/common.bash"

start_game
game=$(wait_window "$GAME_PID" 640x512 30) || fail "no game window"
icons=$(xprop -id "$game" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
[[ $icons == "Icon (32 x 32) Icon (64 x 64) Icon (128 x 128) " ]] || fail "window icons: $icons"
# The corners stay clear and the sky blue at every size.
xprop -id "$game" -notype 32c _NET_WM_ICON | tr -d ' ' | cut -d= -f2 | tr ',' '\n' >"$WORK_DIR/icons"
offset=0
for size in 32 64 128; do
    [[ $(sed -n "$((offset + 1))p" "$WORK_DIR/icons") == "$size" ]] || fail "no $size icon at $offset"
    pixel() { sed -n "$((offset + 3 + $2 * size + $1))p" "$WORK_DIR/icons"; }
    (($(pixel 0 0) >> 24 == 0)) || fail "the $size icon's corner is not clear"
    (($(pixel $((size / 8)) $((size / 2))) == 0xFF0000FF)) || fail "no blue sky in the $size icon"
    offset=$((offset + 2 + size * size))
done
echo "window icons: ok"
