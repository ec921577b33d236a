#!/usr/bin/env bash
# Installs the build into a fresh prefix and starts the installed game through bin/lanzette,
# which works only if the game finds its files beside the link's target.
# Arguments: the build folder, a work folder (emptied first).
set -euo pipefail

build=$1
work=$2
id=org.lanzette.Lanzette

rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[[ -L $prefix/bin/lanzette ]] || fail "bin/lanzette is not a link"
[[ $(readlink "$prefix/bin/lanzette") != /* ]] || fail "bin/lanzette is an absolute link"
program=$(readlink -f "$prefix/bin/lanzette")
game_dir=$(dirname "$program")
[[ $game_dir != "$prefix/bin" ]] || fail "the game is not in a folder of its own"
for file in "$program" "$prefix/bin/lanzette-stagecheck"; do
    [[ -f $file && -x $file ]] || fail "$file is not an installed program"
done
for file in "$game_dir/lumodat.dat" "$game_dir/pictures/wall.bmp" "$game_dir/sound/junbi.mid" \
    "$prefix/share/applications/$id.desktop" "$prefix/share/metainfo/$id.metainfo.xml" \
    "$prefix/share/icons/hicolor/32x32/apps/$id.png" \
    "$prefix/share/locale/en/LC_MESSAGES/lanzette.mo"; do
    [[ -f $file ]] || fail "$file is missing"
done
for size in 16 48 64 128 192 256 512; do
    [[ -f $prefix/share/icons/hicolor/${size}x$size/apps/$id.png ]] || fail "no $size icon"
done
for page in lanzette lanzette-stagecheck lanzette-autoplay; do
    gzip -dc "$prefix/share/man/man6/$page.6.gz" | grep -q "^\.TH \"$page\" \"6\"" ||
        fail "no manual page $page(6)"
done

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"

# An empty current folder, so the stage file cannot be found there instead; a runtime folder
# of its own, so a running game does not hold the one-instance lock.
mkdir "$work/elsewhere" "$work/runtime"
chmod 700 "$work/runtime"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=$work/runtime
(cd "$work/elsewhere" && exec timeout 5 "$prefix/bin/lanzette") &
first=$!
# A second start under an English locale says so on standard error, from the installed
# catalogue, as the message box has no display to show on.
sleep 2
env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 timeout 5 "$prefix/bin/lanzette" \
    2>"$work/second.log" || true
grep -q "Lanzette is already running" "$work/second.log" || fail "no English message: $(cat "$work/second.log")"
status=0
wait "$first" || status=$?
[[ $status -eq 124 ]] || fail "the installed game stopped with status $status within 5 seconds"
echo "PASS: the installed game runs"
