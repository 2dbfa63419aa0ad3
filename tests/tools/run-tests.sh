#!/bin/bash

# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs every test of the ci preset (ctest --preset ci, with any further ctest arguments) from the
# project folder. LeakSanitizer's own tracer now and then crashes while it checks a test program at
# its exit ("Tracer caught signal 11", "LeakSanitizer has encountered a fatal error"), a fault of
# the sanitizer, not of the test. When every failure of the run is such a crash, the failed tests
# run once more and the run says so loudly; any other failure fails the run at once.
set -uo pipefail
cd "$(dirname "$0")/../.."
log=$(mktemp)
trap 'rm -f "$log"' EXIT

ctest --preset ci --output-on-failure "$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] && exit 0

failed=$(awk '/The following tests FAILED:/ { listed = 1; next } listed && /^[[:space:]]+[0-9]+ - / { n++ }
              END { print n + 0 }' "$log")
crashed=$(grep -c 'LeakSanitizer has encountered a fatal error' "$log")
if [ "$failed" -eq 0 ] || [ "$crashed" -lt "$failed" ]; then
    exit "$status"
fi
echo "run-tests: LeakSanitizer's tracer crashed in all $failed failed test(s); running them once more" >&2
ctest --preset ci --output-on-failure --rerun-failed "$@"
