# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Brand-new Debian roots for the set-up and package tests, sourced by them:
#
#   fresh_root HOOK [ARG...] [-- mmdebstrap option...]
#
# makes a root of the machine's own release with `mmdebstrap --variant=minbase` from the
# machine's own Debian package sources (nothing else installed, none of the machine's packages or
# caches in it), runs the host command HOOK ARG... with the root's folder as its last argument, and removes
# the root whatever happens. HOOK runs as mmdebstrap's customize hook, in mmdebstrap's private mount
# and process namespaces (its unshare mode), with /proc, /sys and /dev mounted in the root and the
# machine's resolver: a mount the hook makes, and any process it leaves in the root, end with the
# run. Its status is fresh_root's. Needs root (or sudo) and the mmdebstrap package.
#
#   fresh_root_run ROOT COMMAND...   runs COMMAND in ROOT as root with a clean environment (a new
#                                    HOME, PATH, LANG=C.UTF-8) plus the variables in FRESH_ROOT_ENV
#                                    (an array of NAME=VALUE)
#   fresh_root_share_cache ROOT DIR  makes the folder DIR of this machine (a compiler cache) readable,
#                                    not writable, at /var/cache/shared in ROOT

# The machine's Debian sources for its release, in deb822 form: stanzas of sources.list.d/*.sources
# and lines of sources.list and sources.list.d/*.list whose suites are the release's own (bookworm,
# bookworm-updates, bookworm-security, ...). Other repositories need keys a new root lacks.
fresh_root_sources() {
    local codename
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    [ -n "$codename" ] || { echo "fresh root: no VERSION_CODENAME in /etc/os-release" >&2; return 1; }
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk -v release="$codename" '
            BEGIN { RS = ""; ORS = "\n\n" }
            {
                types = ""; suites = ""; enabled = "yes"
                n = split($0, lines, "\n")
                for (i = 1; i <= n; i++) {
                    if (lines[i] ~ /^Types:/) { types = lines[i]; sub(/^Types:[ \t]*/, "", types) }
                    if (lines[i] ~ /^Suites:/) { suites = lines[i]; sub(/^Suites:[ \t]*/, "", suites) }
                    if (lines[i] ~ /^Enabled:/) { enabled = tolower(lines[i]); sub(/^enabled:[ \t]*/, "", enabled) }
                }
                if (enabled == "no" || (" " types " ") !~ / deb /) next
                m = split(suites, s, /[ \t]+/)
                if (m == 0) next
                for (i = 1; i <= m; i++) if (s[i] !~ ("^" release "(-[a-z]+)?$")) next
                print
            }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        awk -v release="$codename" '
            $1 != "deb" { next }
            {
                i = 2
                options = ""
                if ($2 ~ /^\[/) { while (i <= NF && $i !~ /\]$/) { options = options " " $i; i++ }; options = options " " $i; i++ }
                uri = $i; suite = $(i + 1); comps = ""
                for (j = i + 2; j <= NF; j++) comps = comps " " $j
                if (suite !~ ("^" release "(-[a-z]+)?$")) next
                if (options ~ /signed-by/) next # a key of its own: not one a new root has
                printf "Types: deb\nURIs: %s\nSuites: %s\nComponents:%s\n\n", uri, suite, comps
            }' "$f"
    done
}

fresh_root() {
    local hook=""
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        hook+="$(printf '%q' "$1") "
        shift
    done
    [ $# -eq 0 ] || shift
    command -v mmdebstrap >/dev/null || { echo "fresh root: mmdebstrap is not installed" >&2; return 1; }
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    local work
    work=$(mktemp -d "${FRESH_ROOT_TMP:-/var/tmp}/velmora-root.XXXXXX")
    fresh_root_sources > "$work/sources"
    grep -q '^Types:' "$work/sources" || { echo "fresh root: this machine has no Debian sources for its release" >&2; rm -rf "$work"; return 1; }
    local codename status=0
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    # The null format builds the root in a temporary folder (under TMPDIR) and removes it itself.
    $sudo env TMPDIR="$work" mmdebstrap --mode=unshare --variant=minbase --format=null \
        --customize-hook="$hook\"\$1\"" "$@" \
        "$codename" /dev/null "$work/sources" || status=$?
    # Whatever mmdebstrap left: there can be no mount of it (they were in its own namespace).
    $sudo rm -rf --one-file-system "$work" || { echo "fresh root: could not remove $work" >&2; status=1; }
    return "$status"
}

fresh_root_run() {
    local root=$1
    shift
    chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        ${FRESH_ROOT_ENV[@]+"${FRESH_ROOT_ENV[@]}"} "$@"
}

fresh_root_share_cache() {
    local root=$1 dir=$2
    mkdir -p "$dir" "$root/var/cache/shared"
    mount --bind "$dir" "$root/var/cache/shared"
    mount -o remount,bind,ro "$root/var/cache/shared"
}
