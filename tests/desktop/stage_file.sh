#!/usr/bin/env bash
# The stage file as a player meets it: a FIFO in the current folder is passed over for the
# file beside the game, and a stage file without starts is refused with a message box that
# names the checker and its package, then the game ends with status 1. A file saved as UTF-8
# or UTF-16 is refused with that said first.
source "$(dirname "$0")/common.bash"

mkfifo "$WORK_DIR/lumodat.dat"
start_game
wait_window "$GAME_PID" 640x512 30 >/dev/null || fail "no game window with a FIFO as the stage file here"
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""

rm "$WORK_DIR/lumodat.dat"
: >"$WORK_DIR/lumodat.dat"
start_game
box=$(wait_message_box 30) || fail "no message box for an empty stage file"
[[ -z "$(wait_window "$GAME_PID" 640x512 1)" ]] || fail "the game window showed with stages without starts"
sleep 0.5
shot "$box" "$WORK_DIR/no_starts.png"
xdotool key --window "$box" Return
status=0
for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end after OK"
wait "$GAME_PID" || status=$?
GAME_PID=""
[[ $status -eq 1 ]] || fail "the game ended with status $status, not 1"
grep -q "ステージ 1、2、3、4、5、6 にスタートの「Ｓ」がありません。" "$WORK_DIR/game.log" ||
    fail "no word of the stages without starts on standard error"
grep -qx "lanzette-stagecheck $WORK_DIR/lumodat.dat" "$WORK_DIR/game.log" ||
    fail "no checker command for the stage file on standard error"
grep -qx "(lanzette-stagecheck は lanzette-tools パッケージにあります。)" "$WORK_DIR/game.log" ||
    fail "no word of the checker's package on standard error"
grep -q "UTF-8" "$WORK_DIR/game.log" && fail "an empty file taken for UTF-8"

# The ring stages as an editor saves them in UTF-8, or in UTF-16 with or without a
# byte-order mark: the message begins where the caption stands, so the encoding comes
# before the starts.
write_ring_stages "$WORK_DIR/cp932.dat"
for encoding in UTF-8 UTF-16 UTF-16BE; do
    iconv -f CP932 -t "$encoding" "$WORK_DIR/cp932.dat" >"$WORK_DIR/lumodat.dat"
    start_game
    box=$(wait_message_box 30) || fail "no message box for a stage file in $encoding"
    xdotool key --window "$box" Return
    for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    [[ $status -eq 1 ]] || fail "the game ended with status $status on a $encoding file, not 1"
    [[ $(grep -A2 "^ランツェット: " "$WORK_DIR/game.log") == "ランツェット: ステージファイルは ${encoding%BE} で保存されているようです。
CP932 (Shift_JIS) で保存し直してください。
ステージ 1、2、3、4、5、6 にスタートの「Ｓ」がありません。" ]] ||
        fail "the message on a stage file in $encoding does not begin with its encoding"
done
echo "stage file: ok"
