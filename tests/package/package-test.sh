#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package from the release build and checks it as an administrator and a
# teacher would meet it: what it holds, what lintian says, then the installed program itself, on a
# brand-new Debian root (tests/tools/fresh-root.sh: mmdebstrap --variant=minbase, none of the
# build machine's packages) into which `apt-get install ./velmora_*.deb` installs it with what it
# depends on. There every program and Qt plugin it loads finds its libraries, the fonts its reports
# ask for are installed, its first start (a teacher with a new HOME) makes the user's database with
# the reference lists and shows the main window without asking an update server, velmora-scan
# scores sheets into it, velmora-report prints a ranking list of them in those fonts, and removing
# the package keeps the user's data. A run-time dependency the package does not bring fails the
# test with its name. Needs root (or sudo) and mmdebstrap.
set -euo pipefail
cd "$(dirname "$0")/../.."
source_dir=$PWD
source tests/tools/fresh-root.sh
fail() { echo "package test: FAILED: $*" >&2; exit 1; }
step() { echo "package test: $*"; }

if [ "${1:-}" = "--in-root" ]; then
    exec tests/package/installed-package-test.sh "$2" "$3"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --preset release >/dev/null
cmake --build --preset release --target package
debs=(build/release/velmora_*_amd64.deb)
deb=${debs[-1]}
[ -f "$deb" ] || fail "no package was made"
step "made $deb ($(du -h "$deb" | cut -f1))"

# What the package holds.
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' > "$work/contents"
required=(
    /usr/bin/velmora /usr/bin/velmora-read /usr/bin/velmora-scan /usr/bin/velmora-report
    /usr/bin/velmora-sheet /usr/bin/velmora-makedb
    /usr/share/velmora/form/unv25.pdf /usr/share/velmora/form/unv50.pdf /usr/share/velmora/form/unv100.pdf
    /usr/share/velmora/ses/iyi.wav /usr/share/velmora/ses/kotu.wav
    /usr/share/velmora/seed/ilkod.csv /usr/share/velmora/seed/brans.csv
    /usr/share/velmora/yardim/index.html /usr/share/velmora/yardim/resim/okuma.png
    /usr/share/velmora/lisans/LISANS.txt /usr/share/velmora/lisans/UCUNCU-TARAF.txt
    /usr/share/applications/velmora.desktop
    /usr/share/metainfo/tr.velmora.Velmora.metainfo.xml
    /usr/share/icons/hicolor/scalable/apps/velmora.svg
    /usr/share/doc/velmora/copyright /usr/share/doc/velmora/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
    required+=("/usr/share/icons/hicolor/${size}x${size}/apps/velmora.png")
done
for page in velmora velmora-read velmora-scan velmora-report velmora-sheet velmora-makedb; do
    required+=("/usr/share/man/man1/$page.1.gz")
done
for path in "${required[@]}"; do
    grep -qx -- "$path" "$work/contents" || fail "the package lacks $path"
done
extra=$(grep '^/usr/bin/.' "$work/contents" | grep -v -x -F "$(printf '%s\n' "${required[@]}")" || true)
[ -z "$extra" ] || fail "the package installs programs nobody runs: $extra"
step "contents: all ${#required[@]} required files, no others in /usr/bin"

dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "the dependencies were not computed from the binaries"

lintian --tag-display-limit 0 "$deb" > "$work/lintian" 2>&1 || true
cat "$work/lintian"
if grep -q '^E:' "$work/lintian"; then fail "lintian reports errors"; fi
step "lintian: no errors ($(grep -c '^W:' "$work/lintian" || true) warnings)"

dpkg-deb -x "$deb" "$work/unpacked"
desktop-file-validate "$work/unpacked/usr/share/applications/velmora.desktop"
appstreamcli validate --no-net "$work/unpacked/usr/share/metainfo/tr.velmora.Velmora.metainfo.xml"


start=$SECONDS
fresh_root "$source_dir/tests/package/package-test.sh" --in-root "$source_dir/$deb" \
    || fail "the installed package (above)"
step "all package checks passed; the clean root took $((SECONDS - start)) s"
