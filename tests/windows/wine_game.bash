# What the Windows tests under Wine share beside wine.bash, which is sourced first: finding
# the game's window, reading its screenshots and the game's lines to the debugger. They use
# the caller's GAME_PID, run (the run's folder), game_folder and fail; find_game_window sets
# game, which the screenshots read.
# The game's lines to the debugger ("lanzette media: COMMAND -> RESULT" for each command of the
# sound channel, "lanzette mci: TEXT -> ERROR" for each text to the media control), the game's
# folder written as "/".
debug_lines() {
    tr -d '\r' <"$1" | sed -n 's/^[0-9a-f]*:warn:debugstr:OutputDebugStringA "lanzette \(.*\)\\n"$/\1/p' |
        sed -e 's/\\\\/\//g' -e 's/\\"/"/g' -e "s|Z:$game_folder/|/|g"
}

# The game window, as game: its caption over a drawing area of 640 x 512 (the wait window
# before it is smaller). A new prefix takes Wine some seconds to set up.
find_game_window() {
    local caption=$1
    game=""
    for _ in $(seq 900); do
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its window showed"
        for id in $(game_windows "$caption"); do
            if [[ $(window_size "$id") == 640x512 ]]; then
                game=$id
            fi
        done
        [[ -n "$game" ]] && return 0
        sleep 0.1
    done
    fail "no game window of 640 x 512 captioned $caption within 90 seconds"
}

# The share of pixels near a colour in a region WxH+X+Y of a picture.
share_of() {
    convert "$1" -crop "$3" +repage -alpha off -fuzz 8% -fill black +opaque "$2" \
        -fuzz 8% -fill white -opaque "$2" -colorspace gray -format "%[fx:mean]" info:
}
above() {
    awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'
}
# Screenshots of the window into NAME.png until a colour's share of a region passes a
# threshold; false if it does not within the given seconds.
wait_for_colour() {
    local name=$1 colour=$2 region=$3 threshold=$4 seconds=$5
    local end=$((SECONDS + seconds))
    while [[ $SECONDS -le $end ]]; do
        import -window "$game" "$run/$name.png"
        above "$(share_of "$run/$name.png" "$colour" "$region")" "$threshold" && return 0
        sleep 0.2
    done
    return 1
}

# The middle of the arrow's glyph, "X Y", or nothing when no arrow shows; the glyph turns
# with the arrow, so places a few pixels apart are the same place.
arrow_at() {
    above "$(share_of "$1" "#00FF00" 640x512+0+0)" 0.00002 || return 0
    convert "$1" -alpha off -fuzz 35% -fill black +opaque "#00FF00" -trim \
        -format "%[fx:page.x + w / 2] %[fx:page.y + h / 2]" info:
}
apart() { # two places, and how far apart they must at least be
    awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { split(a, p, " "); split(b, q, " ");
        exit !((p[1] - q[1]) ^ 2 + (p[2] - q[2]) ^ 2 >= d ^ 2) }'
}
