#!/usr/bin/env bash
# Makes the sound folder of the browser build: every MIDI piece of assets/sound rendered
# through FluidR3_GM (MIT licence) and encoded as Opus and as AAC from that one rendering, the
# wave effects as they are, and a manifest <piece>.json beside each. Builds the renderer
# natively first.
# Usage: tools/web_build/web_sound.sh OUTDIR [NATIVE_BUILD_DIR]   (default build-web/native)
set -euo pipefail

if [[ $# -lt 1 || $# -gt 2 ]]; then
    echo "usage: $0 OUTDIR [NATIVE_BUILD_DIR]" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$1
native=${2:-$root/build-web/native}
soundfont=/usr/share/sounds/sf2/FluidR3_GM.sf2

if [[ ! -f $soundfont ]]; then
    echo "$0: $soundfont is missing: install fluid-soundfont-gm (scripts/install-deps.sh web)" >&2
    exit 1
fi
for tool in opusenc:opus-tools ffmpeg:ffmpeg; do
    if ! command -v "${tool%%:*}" >/dev/null; then
        echo "$0: ${tool%%:*} is missing: install ${tool#*:} (scripts/install-deps.sh web)" >&2
        exit 1
    fi
done

if [[ ! -f $native/CMakeCache.txt ]]; then
    cmake -S "$root" -B "$native" -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$native" --target lanzette-web-sound -j2 >/dev/null

mkdir -p "$out"
# The soundfont's MIT licence asks for its notice beside what is made from it.
cp /usr/share/doc/fluid-soundfont-gm/copyright "$out/FluidR3_GM-copyright.txt"
"$native/lanzette-web-sound" "$out" "$soundfont" "$root"/assets/sound/*.mid "$root"/assets/sound/*.wav
