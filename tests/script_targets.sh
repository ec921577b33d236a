#!/usr/bin/env bash
# The site and windows_zip targets (cmake/run_script.cmake): without their compiler they say
# which package is missing and run nothing, with it they run their script into their folder,
# and a script that fails fails the target.
# Arguments: cmake, the source folder, a work folder (emptied first).
set -euo pipefail
cmake=$1
run=$2/cmake/run_script.cmake
work=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work"
printf '#!/bin/sh\ntouch "$1"\n' >"$work/script"
printf '#!/bin/sh\nexit 3\n' >"$work/failing"
chmod +x "$work/script" "$work/failing"

for compiler in emcmake:emscripten x86_64-w64-mingw32-g++:g++-mingw-w64-x86-64; do
    said=$(env PATH=/nonexistent "$cmake" -DCOMPILER="${compiler%%:*}" -DPACKAGE="${compiler#*:}" \
        -DSCRIPT="$work/script" -DOUT="$work/ran" -P "$run" 2>&1) ||
        fail "a missing ${compiler%%:*} fails the target: $said"
    [[ $said == *"Skipped: ${compiler%%:*} is missing; install ${compiler#*:}"* ]] ||
        fail "no word of the missing ${compiler%%:*}: $said"
    [[ ! -e $work/ran ]] || fail "the script ran without ${compiler%%:*}"
done

# sh stands for a compiler that is there.
"$cmake" -DCOMPILER=sh -DPACKAGE=dash -DSCRIPT="$work/script" -DOUT="$work/ran" -P "$run" ||
    fail "the script's target failed"
[[ -e $work/ran ]] || fail "the script did not run into its folder"
if "$cmake" -DCOMPILER=sh -DPACKAGE=dash -DSCRIPT="$work/failing" -DOUT="$work/ran" -P "$run" \
    2>/dev/null; then
    fail "a failing script passes"
fi
echo "PASS: the script targets skip, run and fail as they should"
