#!/usr/bin/env bash
# Start-up time: from the moment the process is started to the moment the main window is on
# screen (the program prints that moment when VELMORA_STARTUP_PROBE is set), over several runs.
#   bench/app/startup.sh [program folder]   (default: build/release/bin)
set -euo pipefail
folder=${1:-build/release/bin}
runs=${RUNS:-10}
cd "$folder"
measure() {
    local start shown
    start=$(date +%s%3N)
    shown=$(VELMORA_STARTUP_PROBE=1 ./velmora 2>/dev/null | awk '/main-window-shown-ms/ {print $2}')
    echo $((shown - start))
}
if [ -z "${DISPLAY:-}" ]; then
    Xvfb :93 -screen 0 1280x800x24 >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb' EXIT
    export DISPLAY=:93
    sleep 1
fi
times=()
for _ in $(seq "$runs"); do times+=("$(measure)"); done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
median=$(echo "$sorted" | awk -v n="$runs" 'NR == int((n + 1) / 2) {print}')
echo "start-up to main window shown, $runs runs (ms): $(echo $sorted | tr '\n' ' ')"
echo "median: ${median} ms   max: $(echo "$sorted" | tail -1) ms"
