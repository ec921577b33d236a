#!/usr/bin/env bash
# Makes the sound folder of the browser build: every MIDI piece of assets/sound rendered
# through FluidR3_GM (MIT licence) and encoded as Opus, the wave effects as they are, and a
# manifest <piece>.json beside each. Builds the renderer natively first.
# Usage: tools/web_sound.sh OUTDIR [NATIVE_BUILD_DIR]   (default build-web/native)
set -euo pipefail

if [[ $# -lt 1 || $# -gt 2 ]]; then
    echo "usage: $0 OUTDIR [NATIVE_BUILD_DIR]" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
out=$1
native=${2:-$root/build-web/native}
soundfont=/usr/share/sounds/sf2/FluidR3_GM.sf2
# Opus's own rate, and about 60 kbit/s on our pieces: the whole music stays near 4 MB.
bitrate=48

if [[ ! -f $soundfont ]]; then
    echo "$0: $soundfont is missing: install fluid-soundfont-gm (scripts/install-deps.sh web)" >&2
    exit 1
fi
if ! command -v opusenc >/dev/null; then
    echo "$0: opusenc is missing: install opus-tools (scripts/install-deps.sh web)" >&2
    exit 1
fi

if [[ ! -f $native/CMakeCache.txt ]]; then
    cmake -S "$root" -B "$native" -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$native" --target lanzette-web-sound -j2 >/dev/null

mkdir -p "$out"
# The soundfont's MIT licence asks for its notice beside what is made from it.
cp /usr/share/doc/fluid-soundfont-gm/copyright "$out/FluidR3_GM-copyright.txt"
"$native/lanzette-web-sound" "$out" "$soundfont" "$root"/assets/sound/*.mid "$root"/assets/sound/*.wav
for render in "$out"/*.render.wav; do
    # A fixed stream serial number: the same pieces give the same files.
    opusenc --quiet --bitrate "$bitrate" --serial 1 --padding 0 "$render" "${render%.render.wav}.opus"
    rm "$render"
done
