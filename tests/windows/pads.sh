#!/usr/bin/env bash
# The game for Windows with pads, under Wine, where no pad is plugged in: XInput is stood in
# for by tests/windows/scripted_xinput.cpp in the prefix's system folder, whose pads are
# those a file lists. A pad's south button going down and up starts stage 1 from the title,
# held it runs the arrow, and the pad pulled out while it is held lets go: the arrow stands.
# A pad found in another slot then runs the arrow too. A slot with a pad is read often, an
# empty one once in a few seconds. With Wine's own XInput the game loads xinput1_4.dll, and
# with neither DLL it starts and a click starts stage 1 all the same. The game says nothing
# about pads in any of these. Skipped without Wine, MinGW-w64 or Xvfb.
#   tests/windows/pads.sh SOURCE WORK
set -euo pipefail
source=$(realpath "$1")
work=$(realpath -m "$2")

source "$source/tests/desktop/x_server.bash"
source "$source/tests/windows/wine.bash"
prepare_windows_test "$source" "$work"
x86_64-w64-mingw32-g++ -std=c++20 -Wall -Wextra -Werror -O2 -shared -static \
    -o "$run/xinput1_4.dll" "$source/tests/windows/scripted_xinput.cpp"

source "$source/tests/windows/wine_game.bash"
export WINEPREFIX=$run/prefix WINEDEBUG=-all
unset LC_ALL LC_MESSAGES LANGUAGE
export LC_CTYPE=C.UTF-8 LANG=ja_JP.UTF-8
log=$run/game.log
: >"$log"
trap cleanup_wine EXIT
fail() {
    echo "FAIL: $*" >&2
    echo "--- the game's output:" >&2
    tr -d '\r' <"$log" | grep -v ':debugstr:' | tail -n 20 >&2 || true
    exit 1
}
start_x_server 1280x1024x24 || fail "no X server"
export DISPLAY=$X_DISPLAY
prepare_wine_prefix || exit 1

# The game started with the environment given, its output in log, up to its title.
start_game() {
    log=$run/$1.log
    shift
    (cd "$game_folder" && exec env "$@" wine lanzette.exe >"$log" 2>&1) &
    GAME_PID=$!
    find_game_window ランツェット
    wait_for_colour title "#C0C0FF" 640x30+0+420 0.001 30 || fail "no title"
}
# The close request ends the game with status 0; it said nothing about pads, and the same
# lines in every run.
close_game() {
    xdotool windowfocus "$game"
    sleep 0.3
    xdotool key alt+F4
    for _ in $(seq 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end on the close request"
    local status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    [[ $status -eq 0 ]] || fail "the game ended with status $status"
    tr -d '\r' <"$log" | grep '^lanzette' >"$log.said" || true
    grep -i 'pad\|xinput\|controller\|パッド\|コントローラ' "$log.said" && fail "the game spoke of pads"
    # What it said is what it says without XInput.
    if [[ -e $run/builtin.log.said ]]; then
        cmp -s "$log.said" "$run/builtin.log.said" || fail "the game said $(cat "$log.said"), not $(cat "$run/builtin.log.said")"
    fi
    return 0
}
# A press starts stage 1: the arrow on the board, the title gone.
stage_shows() {
    wait_for_colour stage "#00FF00" 640x512+0+0 0.00002 20 || fail "$1: no arrow on the board"
    above "$(share_of "$run/stage.png" "#FF0000" 640x30+0+5)" 0.001 && fail "$1: the title still shows"
    return 0
}

# Wine's own XInput, which finds no pads here: the game loads it and plays on.
start_game builtin WINEDEBUG=-all,+loaddll
tr -d '\r' <"$log" | grep -qi 'loaddll:.*system32\\\\xinput1_4.dll.*builtin' ||
    fail "the game did not load Wine's xinput1_4.dll"
close_game

# Neither DLL: the game starts, and a click starts stage 1.
start_game without WINEDEBUG=-all,+loaddll WINEDLLOVERRIDES=xinput1_4,xinput9_1_0=d
tr -d '\r' <"$log" | grep -qi 'loaddll:.*xinput' && fail "an XInput was loaded, though switched off"
xdotool mousemove --window "$game" 320 300 click 1
stage_shows "without XInput"
close_game

# The stand-in, loaded instead of Wine's own. Each change of the pads' file is whole at once:
# a file read half written would pull a pad out.
cp "$run/xinput1_4.dll" "$WINEPREFIX/drive_c/windows/system32/xinput1_4.dll"
pads=$run/pads.txt
set_pads() {
    printf '%s\n' "$@" >"$pads.new"
    mv "$pads.new" "$pads"
}
# How often the game read a slot, in the debugger's lines after the first N.
reads() {
    tr -d '\r' <"$log" | tail -n +"$(($2 + 1))" | grep -cF "\"scripted pad: read $1\\n\"" || true
}
lines() { wc -l <"$log"; }
set_pads "0 up"
started=$SECONDS
start_game scripted WINEDEBUG=-all,warn+debugstr WINEDLLOVERRIDES=xinput1_4=n "LANZETTE_PADS=Z:$pads"
for _ in $(seq 100); do
    (($(reads 0 0) >= 20)) && break
    sleep 0.1
done
(($(reads 0 0) >= 20)) || fail "the pad in slot 0 was not read"

# Down and up on the title: stage 1.
set_pads "0 held"
sleep 0.3
set_pads "0 up"
stage_shows "the pad's press"
start_at=$(arrow_at "$run/stage.png")
[[ -n "$start_at" ]] || fail "no arrow to start from"

# Held, the arrow runs; pulled out while held, the arrow stands where it came to.
runs_from() { # a place; the arrow's place when it has run from it, in held.png
    for _ in $(seq 30); do
        import -window "$game" "$run/held.png"
        now_at=$(arrow_at "$run/held.png")
        [[ -n "$now_at" ]] && apart "$now_at" "$1" 12 && return 0
        sleep 0.05
    done
    fail "the arrow did not run from $1 while $2 held its button"
}
set_pads "0 held"
runs_from "$start_at" "the pad in slot 0"
set_pads
pulled=$(lines)
stands_still() {
    sleep 0.5
    import -window "$game" "$run/still1.png"
    sleep 1
    import -window "$game" "$run/still2.png"
    still_at=$(arrow_at "$run/still1.png")
    [[ -n "$still_at" ]] || fail "$1: no arrow"
    [[ -n "$(arrow_at "$run/still2.png")" ]] && ! apart "$(arrow_at "$run/still2.png")" "$still_at" 8 ||
        fail "$1: the arrow ran on from $still_at"
    above "$(share_of "$run/still2.png" "#D90000" 640x512+0+0)" 0.0003 && fail "$1: the arrow crashed"
    return 0
}
stands_still "pulled out while held"
# Its slot, empty now, is read seldom.
(($(reads 0 "$pulled") <= 2)) || fail "the empty slot 0 was read $(reads 0 "$pulled") times in 1.5 seconds"

# A pad in slot 2 is found within a few seconds, read often, and runs the arrow as its own.
set_pads "2 up"
found=$(lines)
for _ in $(seq 50); do
    (($(reads 2 "$found") >= 20)) && break
    sleep 0.1
done
(($(reads 2 "$found") >= 20)) || fail "the pad in slot 2 was not found"
set_pads "2 held"
runs_from "$still_at" "the pad in slot 2"
set_pads "2 up"
close_game

# The empty slots, 1 and 3 throughout, were read once in two seconds at most.
for slot in 1 3; do
    n=$(reads "$slot" 0)
    ((n <= (SECONDS - started) / 2 + 2)) || fail "the empty slot $slot was read $n times in $((SECONDS - started)) seconds"
done
echo "windows pads: ok"
