#!/usr/bin/env bash
# Runs the libFuzzer targets of a fuzz build (cmake -DLANZETTE_FUZZ=ON, target lanzette_fuzz),
# each for SECONDS, from a copy of its seeds so that the committed ones never change: a crash,
# a leak, undefined behaviour, a rule of the target broken or an input that takes over 10 s
# fails the run, and the input is kept in BUILD/artifacts/. Each target's output is in
# BUILD/fuzz-runs/TARGET/fuzz.log, what it found in BUILD/fuzz-runs/TARGET/corpus/.
#   tests/fuzz/run.sh BUILD SECONDS [TARGET]...
#   TARGET: stage_file settings_file command_line mo_catalogue
set -euo pipefail
if [[ $# -lt 2 ]]; then
    echo "usage: $0 BUILD SECONDS [TARGET]..." >&2
    exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
seconds=$2
shift 2
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(stage_file settings_file command_line mo_catalogue)

artifacts="$build/artifacts"
mkdir -p "$artifacts"
status=0
for target in "${targets[@]}"; do
    program="$build/fuzz_$target"
    [[ -x $program ]] || { echo "no $program: build the target lanzette_fuzz" >&2; exit 2; }
    scratch="$build/fuzz-runs/$target"
    rm -rf "$scratch"
    mkdir -p "$scratch/corpus" "$scratch/tmp"
    cp "$here/seeds/$target"/* "$scratch/corpus/"
    # The game's own stage file, and its drawings as UTF-8 text: a file saved in the wrong encoding.
    [[ $target == stage_file ]] && cp "$root/assets/lumodat.dat" "$root/tools/generators/stages/lumodat.txt" "$scratch/corpus/"
    # The English catalogue as msgfmt made it for the build.
    [[ $target == mo_catalogue ]] && cp "$build/locale/en/LC_MESSAGES/lanzette.mo" "$scratch/corpus/en.mo"
    log="$scratch/fuzz.log"
    echo "fuzzing $target for $seconds s (log: $log)"
    # Standard error is closed for the code under test (the settings file's reader says there
    # which files it refused); libFuzzer and the sanitizers report on a copy of it.
    if TMPDIR="$scratch/tmp" "$program" -max_total_time="$seconds" -timeout=10 -close_fd_mask=2 \
        -print_final_stats=1 -dict="$here/$target.dict" -artifact_prefix="$artifacts/$target-" \
        "$scratch/corpus" >"$log" 2>&1; then
        grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1
        grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" | tr '\n' ' '
        echo
    else
        # The report, without the lines of progress before it.
        grep -vE '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse|INITED)' "$log" | tail -n 60
        echo "fuzz_$target failed; its input:" >&2
        sed -n 's/.*Test unit written to //p' "$log" >&2
        status=1
    fi
done
exit "$status"
