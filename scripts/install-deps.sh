#!/usr/bin/env bash
# Installs the Debian packages that building and playing need; with "test", also those
# that the tests need; with "web", also those that the browser build and its tests need.
# Installs only what is missing.
set -euo pipefail

packages=(cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
          libfluidsynth-dev libfontconfig-dev libx11-dev fonts-ipafont-gothic fonts-urw-base35
          timgm6mb-soundfont scdoc gettext appstream)
for wanted in "$@"; do
    case $wanted in
    test)
        # Clang and its sanitizer runtimes build the ThreadSanitizer run and the fuzz targets
        # (libclang-rt-dev brings libFuzzer); MinGW-w64 builds the game for Windows and NSIS
        # its installer, and Wine (the command wine, of the package wine, and its 64-bit
        # loader) runs them there.
        packages+=(libgtest-dev xvfb xdotool x11-utils imagemagick openbox desktop-file-utils
                   libxml2-utils appstream-compose dpkg-dev lintian clang libclang-rt-dev
                   g++-mingw-w64-x86-64 nsis wine wine64) ;;
    web)
        # The music is rendered through FluidR3 (MIT licence) and encoded as Opus and, with
        # ffmpeg's own encoder, as AAC;
        # fonttools with brotli cuts the web fonts down to the game's characters, as WOFF2;
        # the browser tests read their screenshots with PIL. They run the game in Chromium,
        # in Firefox ESR (spoken to over its own WebDriver BiDi socket, as Debian has no
        # geckodriver) and in WebKitGTK's MiniBrowser on an Xvfb display.
        packages+=(emscripten fluid-soundfont-gm opus-tools ffmpeg chromium chromium-driver
                   python3-selenium python3-fonttools python3-brotli python3-pil
                   firefox-esr python3-websocket webkit2gtk-driver xvfb) ;;
    *)
        echo "usage: $0 [test] [web]" >&2
        exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
