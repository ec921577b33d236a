#!/usr/bin/env bash
# Installs the test dependencies, builds, and runs every test headless: with GCC, then with
# Clang under ThreadSanitizer (the unit tests and the game's start in a real window), then
# the stage and platform tests under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test web
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

CC=clang CXX=clang++ cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLANZETTE_TSAN=ON >/dev/null
cmake --build build-tsan -j"$jobs" --target lanzette_tests
reports="$PWD/build-tsan/tsan-reports"
rm -rf "$reports" && mkdir -p "$reports"
(cd build-tsan &&
    export TSAN_OPTIONS="log_path=$reports/report" &&
    ctest --output-on-failure -j"$jobs" -E '^(desktop|install|packaging|web)\.' &&
    ctest --output-on-failure -R '^desktop\.start_and_title$')
if compgen -G "$reports/report*" >/dev/null; then
    cat "$reports"/report* >&2
    echo "ThreadSanitizer reported the races above" >&2
    exit 1
fi

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DLANZETTE_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs" --target lanzette_tests lanzette-stagecheck
(cd build-sanitize &&
    ASAN_OPTIONS=fast_unwind_on_malloc=0 \
    LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp:print_suppressions=0" \
        ctest --output-on-failure -j"$jobs" -R '^(Stage|Platform)')
