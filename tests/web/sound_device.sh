#!/usr/bin/env bash
# Makes the browser's sound folder with tools/web_build/web_sound.sh, builds the test page of the web
# media device under the media control with Debian's emscripten, and runs it in headless
# Chromium and Firefox.
# Usage: tests/web/sound_device.sh BUILD_DIR WORK_DIR   (exits 77 when a tool is missing)
set -euo pipefail

build=$1
work=$2
src=$(cd "$(dirname "$0")/../.." && pwd)

for tool in em++ opusenc ffmpeg; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is missing (scripts/install-deps.sh web)"
        exit 77
    fi
done
missing=$(/usr/bin/python3 -c 'import sys; sys.path.insert(0, sys.argv[1])
from harness import engine_missing
from sound_device_test import ENGINES
print(" ".join(m for m in map(engine_missing, ENGINES) if m))' "$src/tests/web" 2>&1 || true)
if [[ -n $missing ]]; then
    echo "skipped: $missing (scripts/install-deps.sh web)"
    exit 77
fi

rm -rf "$work"
mkdir -p "$work/site"
"$src/tools/web_build/web_sound.sh" "$work/site/sound" "$build"
# Debian's emscripten finds acorn there.
NODE_PATH=/usr/share/nodejs em++ -std=c++20 -O2 -Wall -Wextra -Werror -I"$src" \
    "$src/sound/web/media_device.cpp" "$src/sound/media_control.cpp" \
    "$src/sound/media_command.cpp" "$src/sound/mute.cpp" \
    "$src/tests/web/sound_device_test_main.cpp" \
    --js-library "$src/sound/web/web_sound.js" -sEXPORTED_RUNTIME_METHODS=ccall \
    -o "$work/site/sound_device_test.js"
cp "$src"/tests/web/{sound_device_test.html,sound_device_scenario.js,decode_double.js,meter_worklet.js} \
    "$work/site/"
/usr/bin/python3 "$src/tests/web/sound_device_test.py" "$work/site"
