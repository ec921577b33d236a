#!/usr/bin/env bash
# The whole way through: six stages whose start is ringed by the couple, so that every
# press clears; each clear screen, the ending, and back to the title. A stage file in
# the current folder comes before the one beside the program.
source "$(dirname "$0")/common.bash"

write_ring_stages "$WORK_DIR/lumodat.dat"

start_game
game=$(wait_window "$GAME_PID" 640x512 30) || fail "no game window"
wait_for_colour "$game" title0 "#C0C0FF" 640x30+0+420 0.001 || fail "no title"
click_at "$game" 320 300
for stage in 1 2 3 4 5 6; do
    # The stage is in play once its arrow shows in the middle of the ring.
    wait_for_colour "$game" "stage$stage" "#00FF00" 48x48+288+224 0.002 15 35 ||
        fail "stage $stage did not come up"
    above "$(share_of "$WORK_DIR/stage$stage.png" "#FFFFFF")" 0.0005 || fail "no couple on stage $stage"
    click_at "$game" 100 100
    wait_for_colour "$game" "clear$stage" "#E0E0E0" 640x40+0+195 0.005 ||
        fail "no clear text after stage $stage"
    above "$(share_of "$WORK_DIR/clear$stage.png" "#FFFFFF")" 0.0005 && fail "the board shows on clear $stage"
    click_at "$game" 320 400
done
wait_for_colour "$game" ending "#00C0C0" 640x30+0+270 0.001 || fail "no ending"
above "$(share_of "$WORK_DIR/ending.png" "#FF0000" 640x30+0+5)" 0.001 || fail "no ending title"
click_at "$game" 320 500
wait_for_colour "$game" title "#C0C0FF" 640x30+0+420 0.001 || fail "no title after the ending"
sound_came_out || fail "no sound"
echo "clear to ending: ok"
