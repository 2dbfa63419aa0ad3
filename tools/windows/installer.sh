#!/bin/bash

# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Packs a deployed Windows program folder (tools/windows/deploy.sh) into the installer:
#
#   tools/windows/installer.sh [PROGRAM_FOLDER [OUT_DIR]]
#
# The installer is OUT_DIR/Velmora-<version>-kurulum.exe (version from the project's CMakeLists).
set -euo pipefail

REPO=$(cd "$(dirname "$0")/../.." && pwd)
SOURCE=$(realpath "${1:-$REPO/build/windows/deploy/Velmora}")
OUT_DIR=$(realpath -m "${2:-$REPO/build/windows}")

[ -f "$SOURCE/velmora.exe" ] || { echo "installer: no velmora.exe in $SOURCE (run deploy.sh)" >&2; exit 1; }
VERSION=$(sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' "$REPO/CMakeLists.txt")
[ -n "$VERSION" ] || { echo "installer: no version in CMakeLists.txt" >&2; exit 1; }
SIZE_KB=$(du -sk "$SOURCE" | cut -f1)
OUT="$OUT_DIR/Velmora-$VERSION-kurulum.exe"
mkdir -p "$OUT_DIR"
nice -n 19 makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$VERSION" -DSOURCE="$SOURCE" -DOUTFILE="$OUT" \
    -DSIZE_KB="$SIZE_KB" "$REPO/tools/windows/velmora.nsi"
echo "installer: $OUT ($(du -h "$OUT" | cut -f1))"
