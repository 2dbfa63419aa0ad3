#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The README's run command as a newcomer meets it: on a brand-new Debian root (mmdebstrap
# --variant=minbase from this machine's own package sources, nothing else installed) the
# repository is cloned and `./setup.sh run` installs what it needs, builds and starts the program,
# which must get as far as its main window with the entry dialog open (VELMORA_EXIT_WHEN_SHOWN makes
# it say so and end there). The root is removed whatever happens. The machine's compiler cache is
# shared in read-only, as a cache only: a compilation it lacks is compiled in the root.
#
#   tests/setup/run-command-test.sh          (root, or a user with sudo; needs mmdebstrap)
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
source "$repo/tests/tools/fresh-root.sh"

if [ "${1:-}" = "--in-root" ]; then
    # mmdebstrap's customize hook: $2 the repository, $3 the new root.
    repo=$2 root=$3
    log=$root/root/run-command.log
    echo "run command test: cloning $repo into the new root"
    git clone -q --no-hardlinks "$repo" "$root/root/velmora"
    FRESH_ROOT_ENV=(VELMORA_EXIT_WHEN_SHOWN=1)
    cache=$(ccache -k cache_dir 2>/dev/null || true)
    if [ -n "$cache" ] && [ -d "$cache" ]; then
        fresh_root_share_cache "$root" "$cache"
        FRESH_ROOT_ENV+=(CCACHE_DIR=/var/cache/shared CCACHE_READONLY=1 CCACHE_TEMPDIR=/tmp/ccache)
        echo "run command test: this machine's compiler cache $cache is shared in read-only"
    fi
    echo "run command test: ./setup.sh run in the new root"
    set +e
    fresh_root_run "$root" /bin/sh -c 'cd /root/velmora && exec timeout 3600 ./setup.sh run' 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    set -e
    if ! grep -q '^velmora: main window shown' "$log"; then
        echo "run command test: FAILED: './setup.sh run' (status $status) did not reach the program's main window" >&2
        tail -40 "$log" >&2
        exit 1
    fi
    if [ "$status" -ne 0 ]; then
        echo "run command test: FAILED: './setup.sh run' ended with status $status after the main window was shown" >&2
        exit 1
    fi
    exit 0
fi

start=$SECONDS
status=0
fresh_root "$repo/tests/setup/run-command-test.sh" --in-root "$repo" || status=$?
took=$((SECONDS - start))
if [ "$status" -ne 0 ]; then
    echo "run command test: FAILED after $((took / 60)) min $((took % 60)) s" >&2
    exit 1
fi
echo "run command test: passed; a brand-new root reached the program's main window in $((took / 60)) min $((took % 60)) s"
