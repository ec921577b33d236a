#!/usr/bin/env bash
# Installs the test dependencies, builds, and runs every test headless; then the stage
# and platform tests again under AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz
# targets for a minute each, and the unit tests and one desktop test under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test web
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DLANZETTE_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs" --target lanzette_tests lanzette_desktop_tests \
    lanzette-stagecheck
(cd build-sanitize &&
    ASAN_OPTIONS=fast_unwind_on_malloc=0 \
    LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp:print_suppressions=0" \
        ctest --output-on-failure -j"$jobs" -R '^(Stage|Platform)')

# The fuzz targets, built with Clang and its libFuzzer, a minute each from their seeds; a
# crash fails the run and leaves its input in build-fuzz/artifacts/.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DLANZETTE_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target lanzette_fuzz
tests/fuzz/run.sh build-fuzz 60

# Built with Clang, whose ThreadSanitizer runtime comes with Debian; any report fails the
# run, also one from a test that passed.
tsan_reports="$PWD/build-tsan/tsan-reports"
CC=clang CXX=clang++ cmake -S . -B build-tsan -DLANZETTE_TSAN=ON >/dev/null
cmake --build build-tsan -j"$jobs" --target lanzette_tests lanzette_desktop_tests
rm -rf "$tsan_reports"
mkdir -p "$tsan_reports"
tsan_status=0
(cd build-tsan &&
    export TSAN_OPTIONS="log_path=$tsan_reports/report halt_on_error=0 second_deadlock_stack=1" &&
    ctest --output-on-failure -j"$jobs" -LE '^(desktop|install|packaging|web|layers|windows)$' &&
    ctest --output-on-failure -R '^desktop\.start_and_title$') || tsan_status=$?
if compgen -G "$tsan_reports/report*" >/dev/null; then
    cat "$tsan_reports"/report*
    echo "ThreadSanitizer reported the above" >&2
    exit 1
fi
((tsan_status == 0)) || exit "$tsan_status"
