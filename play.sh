#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; with --web, builds the site for
# the browser instead and serves it on this computer alone.
#   ./play.sh [OPTION]... [FILE]      the game on the desktop (options as for lanzette)
#   ./play.sh --web [PORT]            the site at http://127.0.0.1:PORT/ (8000 by default)
set -euo pipefail
cd "$(dirname "$0")"
if [[ ${1:-} == --web ]]; then
    port=${2:-8000}
    scripts/build-web.sh
    echo "Open http://127.0.0.1:$port/ in a browser; Ctrl+C ends the server."
    exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory build-web/site "$port"
fi
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build -j"$(nproc)" --target lanzette
exec build/lanzette "$@"
