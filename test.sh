#!/usr/bin/env bash
# Installs the test dependencies, builds, and runs every test headless; then the stage
# and platform tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test web
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DLANZETTE_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs" --target lanzette_tests lanzette-stagecheck
(cd build-sanitize &&
    ASAN_OPTIONS=fast_unwind_on_malloc=0 \
    LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp:print_suppressions=0" \
        ctest --output-on-failure -j"$jobs" -R '^(Stage|Platform)')
