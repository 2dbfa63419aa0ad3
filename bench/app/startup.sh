#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up time: from the moment the process is started to the moment the main window is on
# screen, over several runs. It times the program's benchmark build (bench/velmora-startup-bench,
# the same start-up without the password, printing that moment) on an installed program folder.
#   bench/app/startup.sh [build folder]   (default: build/release; builds the benchmark first)
set -euo pipefail
build=${1:-build/release}
runs=${RUNS:-10}
cmake --build "$build" --target velmora-startup-bench program_data >/dev/null
bench=$(realpath "$build/bench/velmora-startup-bench")
folder=$(realpath "$build/bin")
cd "$folder"
measure() {
    local start shown
    start=$(date +%s%3N)
    shown=$("$bench" "$folder" 2>/dev/null | awk '/main-window-shown-ms/ {print $2}')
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
