#!/usr/bin/env bash
# Start-up figures of the real game under Xvfb: time from start to the title shown (five
# starts), CPU share while the title sits idle for 10 s, and peak memory.
# Usage: bench/startup_bench.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/../tests/desktop/x_server.bash"
start_x_server 1024x768x24 || { echo "no X server" >&2; exit 1; }
export DISPLAY=$X_DISPLAY
build=$(realpath "$1")
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work SDL_AUDIODRIVER=dummy
trap 'rm -rf "$work"; kill "$X_SERVER_PID"' EXIT

title_shown() {
    local pid=$1 id
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
        xwininfo -id "$id" 2>/dev/null | grep -q "Width: 640" && return 0
    done
    return 1
}

times=()
for run in 1 2 3 4 5; do
    start=$(date +%s.%N)
    (cd "$work" && exec "$build/lanzette" >/dev/null 2>&1) &
    pid=$!
    waited=0
    until title_shown "$pid"; do
        sleep 0.005
        waited=$((waited + 1))
        [[ $waited -lt 6000 ]] || { echo "run $run: no title within 30 s" >&2; exit 1; }
    done
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc)")
    if [[ $run -lt 5 ]]; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
done
printf 'start_to_title_s %s\n' "${times[*]}"
printf '%s\n' "${times[@]}" | awk '{ s += $1; if (min == "" || $1 < min) min = $1; if ($1 > max) max = $1 }
    END { printf "start_to_title_mean_s %.2f spread_s %.2f\n", s / NR, max - min }'

sleep 2
ticks=$(getconf CLK_TCK)
# The whole process, the synthesizer's audio thread included, and the game's own thread.
cpu() { awk '{ print $14 + $15 }' "$1"; }
before=$(cpu "/proc/$pid/stat")
before_main=$(cpu "/proc/$pid/task/$pid/stat")
sleep 10
after=$(cpu "/proc/$pid/stat")
after_main=$(cpu "/proc/$pid/task/$pid/stat")
awk -v a="$before" -v b="$after" -v t="$ticks" 'BEGIN { printf "idle_title_cpu_percent %.2f\n", (b - a) / t / 10 * 100 }'
awk -v a="$before_main" -v b="$after_main" -v t="$ticks" 'BEGIN { printf "idle_title_game_thread_cpu_percent %.2f\n", (b - a) / t / 10 * 100 }'
grep VmHWM "/proc/$pid/status" | awk '{ printf "peak_memory_mib %.1f\n", $2 / 1024 }'
kill "$pid"
