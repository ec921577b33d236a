#!/usr/bin/env bash
# Makes the game's site in build-web/site/ (OUT/site/ when OUT is given): the page, the
# program (lanzette.js, .wasm and its data: stage file, pictures, catalogues), the fonts, the
# icons, the music rendered for the browser, and last the service worker with the list of all
# of them. Installs what it needs first. Run from
# anywhere; any static web server can serve the folder as it is. With --state-probe, the
# program has the read-only state probe that the browser tests and the page's benchmark read.
#   scripts/build-web.sh [--state-probe] [OUT]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
probe=OFF
if [[ ${1:-} == --state-probe ]]; then
    probe=ON
    shift
fi
out=$(realpath -m "${1:-$root/build-web}")
site=$out/site

"$root/scripts/install-deps.sh" web
# Debian's emscripten finds its JavaScript modules (acorn) there.
export NODE_PATH=/usr/share/nodejs

emcmake cmake -S "$root" -B "$out/wasm" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DLANZETTE_WEB_STATE_PROBE=$probe >/dev/null
cmake --build "$out/wasm" --target lanzette -j2

rm -rf "$site.new"
/usr/bin/python3 "$root/platform/web/make_page.py" "$root" "$site.new"
cp "$out/wasm/lanzette.js" "$out/wasm/lanzette.wasm" "$out/wasm/lanzette.data" "$site.new/"
"$root/tools/web_build/web_sound.sh" "$site.new/sound" "$out/native"
/usr/bin/python3 "$root/platform/web/make_worker.py" "$site.new"
rm -rf "$site"
mv "$site.new" "$site"
echo "The site is in $site ($(du -sh "$site" | cut -f1))."
