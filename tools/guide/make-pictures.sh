#!/bin/sh

# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the user guide's pictures (data/yardim/resim) again from the program, on a 1366 × 768
# screen of its own (Xvfb, with a window manager when one is installed), from the build folder
# given (default build/ci; it is built first).
#
#   tools/guide/make-pictures.sh [build folder]
set -eu
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$repo/build/ci}
out=$repo/data/yardim/resim

command -v Xvfb >/dev/null || { echo "make-pictures: Xvfb is needed (apt-get install xvfb)" >&2; exit 1; }
cmake --build "$build" --target velmora-guide-pictures

display=:$((90 + $$ % 100))
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT INT TERM
sleep 1
if command -v icewm >/dev/null; then
    DISPLAY=$display icewm >/dev/null 2>&1 &
    wm=$!
    sleep 1
fi

mkdir -p "$out"
rm -f "$out"/*.png
DISPLAY=$display QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
    "$build/tools/velmora-guide-pictures" "$out" "$repo/data/yardim/index.html"
# Smaller files for the repository and the installation, the same pictures.
if command -v optipng >/dev/null; then
    optipng -quiet -o2 "$out"/*.png
fi
du -sh "$out"
