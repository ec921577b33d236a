#!/usr/bin/env bash
# The game for Windows under Wine at the DPIs that Windows offers, set as Wine takes it (the
# LogPixels of HKCU\Control Panel\Desktop): the game window opens at the monitor's whole
# scale where it fits with its frame, the largest that fits where not, and by the two thirds
# rule at 96 DPI, as the desktop chooses; every logical pixel of the title picture is a
# square of scale x scale screen pixels; the message box of a second start grows its face
# with the DPI. Skipped without Wine, MinGW-w64, NSIS or Xvfb.
#   tests/windows/scale.sh SOURCE WORK
set -euo pipefail
source=$(realpath "$1")
work=$(realpath -m "$2")

source "$source/tests/desktop/x_server.bash"
source "$source/tests/windows/wine.bash"
prepare_windows_test "$source" "$work"

# One prefix for every case: only its DPI changes between them.
export WINEPREFIX=$run/prefix
trap cleanup_wine EXIT
fail() {
    echo "FAIL: $*" >&2
    tail -n 20 "$run"/*.log >&2 || true
    exit 1
}

# The manifest that makes the process DPI aware is in the program; the calls of Windows 8.1
# and 10 for the DPI are looked up at run time, not imported, so that it starts without them.
exe=$game_folder/lanzette.exe
grep -q 'PerMonitorV2' "$exe" || fail "no per-monitor DPI awareness in the program's manifest"
imported=$(x86_64-w64-mingw32-objdump -p "$exe" | grep -E 'DpiFor|ForDpi|DpiAwareness' || true)
[[ -z "$imported" ]] || fail "the program imports calls that older Windows lack: $imported"

# The width of the message box that a second start shows, in NAME.png.
second_box_width() {
    local name=$1 second box=""
    (cd "$game_folder" && exec wine lanzette.exe >"$run/$name.log" 2>&1) &
    second=$!
    for _ in $(seq 300); do
        for id in $(game_windows); do
            [[ $id != "$game" ]] && box=$id
        done
        [[ -n "$box" ]] && break
        sleep 0.1
    done
    [[ -n "$box" ]] || fail "no message box for the second start at $dpi DPI"
    sleep 0.5
    import -window "$box" "$run/$name.png"
    window_size "$box" | cut -dx -f1
    kill "$second" 2>/dev/null || true
}

# The DPI, the screen, the scale that the game window opens at, and why.
cases=(
    "96 1920x1200 1"  # 1200 lines: 512 at most two thirds of them
    "192 1920x1200 2" # Windows' scale 2
    "288 1920x1200 2" # Windows' 3 does not fit: the largest that does
    "192 1280x1024 1" # 2 does not fit with the frame
)
declare -A box_width
for line in "${cases[@]}"; do
    read -r dpi screen expected <<<"$line"
    start_wine_display "${screen}x24" || fail "no X server of $screen"
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        >/dev/null 2>&1 || fail "the DPI could not be set in the prefix"
    # The system's DPI is read as the prefix's server starts.
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    (cd "$game_folder" && exec wine lanzette.exe >"$run/game-$dpi-$screen.log" 2>&1) &
    GAME_PID=$!
    read -r game scale < <(wait_for_game_window 90) ||
        fail "no game window at $dpi DPI on $screen within 90 seconds"
    [[ $scale == "$expected" ]] ||
        fail "at $dpi DPI on $screen the game window opened at scale $scale, not $expected"

    # The title picture at (192, 60), 256 x 96, each of its pixels a square of the scale,
    # once the title's last line shows.
    shot=$run/title-$dpi-$screen.png
    for _ in $(seq 150); do
        import -window "$game" "$shot"
        share=$(convert "$shot" -crop "$((640 * scale))x$((30 * scale))+0+$((420 * scale))" \
            +repage -alpha off -fuzz 8% -fill black +opaque "#C0C0FF" -fuzz 8% -fill white \
            -opaque "#C0C0FF" -colorspace gray -format "%[fx:mean]" info:)
        awk -v s="$share" 'BEGIN { exit !(s > 0.001) }' && break
        sleep 0.2
    done
    convert "$shot" -crop "$((256 * scale))x$((96 * scale))+$((192 * scale))+$((60 * scale))" \
        +repage -alpha off "$run/picture.png"
    convert "$source/assets/pictures/title.bmp" -alpha off -scale "$((100 * scale))%" "$run/bmp.png"
    differing=$(compare -metric AE "$run/picture.png" "$run/bmp.png" null: 2>&1 || true)
    [[ "$differing" == 0 ]] ||
        fail "at $dpi DPI on $screen the title picture differs from title.bmp at scale $scale in $differing pixels"

    if [[ $screen == 1920x1200 && $dpi != 288 ]]; then
        box_width[$dpi]=$(second_box_width "box-$dpi")
    fi
    cleanup_wine
done

# The box's face, text and frame at 192 DPI take about twice the room that they take at 96.
awk -v a="${box_width[96]}" -v b="${box_width[192]}" 'BEGIN { exit !(b >= 1.7 * a) }' ||
    fail "the second start's box is ${box_width[96]} wide at 96 DPI and ${box_width[192]} at 192"
echo "windows scale: ok (box ${box_width[96]} and ${box_width[192]} wide at 96 and 192 DPI)"
