#!/usr/bin/env bash
# The game's library, every layer of it, built for Windows with MinGW-w64 and its C++20
# standard library alone, warnings as errors: the game needs nothing of POSIX or of any front
# end's system.
#   tests/portable_core.sh SOURCE WORK
set -euo pipefail
source=$1
work=$2

if ! command -v x86_64-w64-mingw32-g++ >/dev/null; then
    echo "skipped: no x86_64-w64-mingw32-g++ (scripts/install-deps.sh test installs it)"
    exit 77
fi
cmake -S "$source" -B "$work" -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-Werror -DBUILD_TESTING=OFF >/dev/null
cmake --build "$work" --target lanzette_game -j4
