#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Set-up for a fresh Debian 12 machine (run as root, or as a user with sudo).
#   ./setup.sh run    install what is missing, build, lay out the program folder, start the program
#   ./setup.sh test   the same set-up, then every test headless (warnings as errors, ASan + UBSan);
#                     the database tests run twice, the second time on a private PostgreSQL server
#                     that tests/tools/pg-test-server.sh starts for the run and removes afterwards
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-run}

# What the program needs to build and run.
packages=(
    cmake ninja-build g++ pkg-config ccache
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql qt6-multimedia-dev
    qt6-image-formats-plugins qt6-declarative-dev qt6-qpa-plugins libgl-dev
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good qt6-translations-l10n
    libsodium-dev libsqlite3-dev libopencv-core-dev libopencv-imgproc-dev libxlsxwriter-dev
    libpoppler-qt6-dev libsane-dev
    fonts-dejavu-core fonts-liberation2 xvfb xauth
)
# What only the tests need: zips written by the tests, spreadsheet software for the fixtures and
# round trips, a PDF renderer, a bar code reader, a mail server, certificates, a database server,
# the tools that make and check the Debian package, brand-new Debian roots, and the licence check.
if [ "$mode" = test ]; then
    packages+=(
        qt6-base-private-dev poppler-utils libtiff-tools unzip zbar-tools python3-aiosmtpd openssl
        libreoffice-calc-nogui libreoffice-writer-nogui postgresql
        dpkg-dev file lintian desktop-file-utils appstream mmdebstrap reuse
    )
    # The Windows program is cross-built and tested under Wine where its toolchain is: packed beside
    # the repository (../shared/toolchains, unpacked in seconds) or built (tools/windows/toolchain.sh,
    # once, about an hour); elsewhere that part is skipped. Under Wine the reports print in Arimo and
    # Cousine (fonts-croscore), metric stand-ins for Arial and Courier New.
    if tools/windows/toolchain.sh --ready; then
        packages+=(g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev nsis wine wine64 zstd fonts-croscore
            qt6-declarative-dev-tools qt6-shadertools-dev qt6-shader-baker)
    fi
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

case "$mode" in
run)
    cmake --preset release
    cmake --build --preset release
    cd build/release/bin
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        exec xvfb-run -a -s "-screen 0 1280x800x24" ./velmora
    fi
    exec ./velmora
    ;;
test)
    # Each part says how long it took; the first that fails ends the run with its name.
    part() {
        local name=$1 start=$SECONDS status=0
        shift
        echo "=== $name"
        "$@" || status=$?
        local took=$((SECONDS - start))
        if [ "$status" -ne 0 ]; then
            echo "=== $name: FAILED (status $status) after $((took / 60)) min $((took % 60)) s" >&2
            exit "$status"
        fi
        echo "=== $name: passed in $((took / 60)) min $((took % 60)) s"
        times+=("$(printf '%-44s %3d min %02d s' "$name" $((took / 60)) $((took % 60)))")
    }
    times=()
    part "build (ci preset)" sh -c 'cmake --preset ci && cmake --build --preset ci'
    part "tests (SQLite and PostgreSQL)" tests/tools/pg-test-server.sh tests/tools/run-tests.sh
    part "Debian package on a clean system" tests/package/package-test.sh
    part "run command on a brand-new root" tests/setup/run-command-test.sh
    part "Windows build and Wine tests" env HOST_BUILD_DIR=build/ci tools/windows/test.sh --if-toolchain
    echo "=== all parts passed:"
    printf '  %s\n' "${times[@]}"
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
