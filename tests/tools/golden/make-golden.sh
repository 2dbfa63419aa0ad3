#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Remakes the golden frames with the synthetic camera: one folder per case, frame.jpg and
# expected.json (the strings the reader must return, and the thresholds to read with).
#   tests/tools/golden/make-golden.sh build/dev/tools/velmora-camera
set -euo pipefail
camera=$1
here=$(cd "$(dirname "$0")" && pwd)

# case form level seed min diff [camera options...]
shoot() {
    local name=$1 form=$2 level=$3 seed=$4 min=$5 diff=$6
    shift 6
    mkdir -p "$here/$name"
    mapfile -t lines < <("$camera" --form "$form" --level "$level" --seed "$seed" "$@" "$here/$name/frame.jpg")
    printf '{"form":%s,"number":"%s","booklet":"%s","answers":"%s","min":%s,"diff":%s}\n' \
        "$form" "${lines[0]}" "${lines[1]}" "${lines[2]}" "$min" "$diff" > "$here/$name/expected.json"
}

shoot clean_25 25 clean 11 10 3
shoot clean_50 50 clean 12 10 3
shoot clean_100 100 clean 13 10 3
shoot rotated_100 100 mild 21 10 3 --rotation 6.5
shoot rotated_25 25 mild 15 10 3 --rotation -4
shoot dim_50 50 clean 16 10 3 --exposure 0.5
shoot double_mark_25 25 clean 17 10 3 --answers "AB*DEAB*DEABCDEABCDEABCDE"
shoot blank_answers_50 50 mild 21 10 3 --answers "A CDE     ABCDEABCDEABCDE    EABCDEABCDEABCDEAB  E"
shoot blank_booklet_100 100 clean 19 10 3 --booklet ""
shoot empty_number_column_25 25 clean 20 10 3 --number "12 4567 90"
# Frames as webcams deliver them: 16:9 and portrait, colour at half resolution.
shoot wide_25 25 mild 41 10 3 --size 1280x720
shoot wide_100 100 mild 42 10 3 --size 1280x720
shoot wide_small_50 50 clean 43 10 3 --size 640x360
shoot portrait_50 50 mild 44 10 3 --size 480x640
# The last row of every block left blank, just above the bottom border line.
shoot blank_last_rows_100 100 mild 31 10 3 --answers \
    "ABCDEABCDEABCDEABCDEABCD ABCDEABCDEABCDEABCDEABCD ABCDEABCDEABCDEABCDEABCD ABCDEABCDEABCDEABCDEABCD "
# Hand-held troubles the robust reading alone must master: bent sheets read exactly...
shoot_robust() {
    shoot "$@"
    sed -i 's/}$/,"modes":"robust"}/' "$here/$1/expected.json"
}
shoot_robust bow_5_50 50 realistic 51 10 3 --condition bow --amount 0.05
shoot_robust bow_4_100_wide 100 mild 52 10 3 --condition bow --amount 0.04 --size 1280x720
shoot_robust curl_6_25 25 realistic 53 10 3 --condition curl --amount 0.06
shoot_robust combined_4_100 100 realistic 54 10 3 --condition combined --amount 0.04
# ...and pictures it must refuse, saying why.
refused() {
    local name=$1 reason=$2
    shift 2
    mkdir -p "$here/$name"
    "$camera" "$@" "$here/$name/frame.jpg" > /dev/null
    printf '{"reason":"%s","modes":"robust"}\n' "$reason" > "$here/$name/expected.json"
}
refused cut_50 cut --form 50 --level realistic --seed 9 --condition outside --amount 0.2
refused dark_50 dark --form 50 --level mild --seed 5 --exposure 0.05
refused small_100 small --form 100 --level realistic --seed 6 --fill 0.2
refused blurred_50 blurred --form 50 --level mild --seed 5 --blur 5
refused moved_100 blurred --form 100 --level realistic --seed 7 --condition motion --amount 8
