#!/bin/bash

# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Lays out the Windows program folder as the installer ships it:
#
#   tools/windows/deploy.sh [BUILD_DIR [OUT_DIR]]
#
# BUILD_DIR is the cross build (default build/windows), OUT_DIR the folder to fill (default
# BUILD_DIR/deploy/Velmora; emptied first). It holds the executables, the DLLs they load (ours, Qt's,
# the MinGW runtime), Qt's plugins, Qt's Turkish translation, form/, ses/, seed/, an empty Data/velmora.db,
# velmoraunv.xml, qt.conf, LICENSE.txt (the repository's LICENSE) and THIRD-PARTY-NOTICES.txt when the
# repository has it. The files a Linux build makes at build time (answer sheets, sounds,
# the empty database) come from the build machine's own tools (HOST_BUILD_DIR, default
# build/release) when built there, else from the cross-built tools under Wine. Ends with
# check-imports.sh over the folder.
set -euo pipefail

REPO=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(realpath -m "${1:-$REPO/build/windows}")
OUT=$(realpath -m "${2:-$BUILD/deploy/Velmora}")
PREFIX=${VELMORA_WIN64_PREFIX:-$HOME/.cache/velmora-win64}
HOST_BUILD=${HOST_BUILD_DIR:-$REPO/build/release}
TRIPLE=x86_64-w64-mingw32
WINE=${WINE:-wine} # Debian's wine64 package runs 64-bit programs through this
# Wine (for the cross-built tools, below) in the build's own prefix, never the user's ~/.wine.
export WINEPREFIX=${WINEPREFIX:-$BUILD/wine} WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
QT_TRANSLATIONS=${QT_TRANSLATIONS:-/usr/share/qt6/translations}

log() { printf '[deploy] %s\n' "$*"; }
die() { printf '[deploy] FAILED: %s\n' "$*" >&2; exit 1; }

[ -f "$BUILD/bin/velmora.exe" ] || die "no $BUILD/bin/velmora.exe; build first: cmake --build --preset windows"
rm -rf "$OUT"
mkdir -p "$OUT"

# The executables of the program folder: the program and the tools users run (the Linux package
# installs the same ones).
cp "$BUILD"/bin/*.exe "$OUT/"
for tool in velmora-report velmora-sheet velmora-makedb; do
    cp "$BUILD/tools/$tool.exe" "$OUT/" || die "no $BUILD/tools/$tool.exe"
done

# Qt's plugins the program uses, in the folders Qt looks for them beside the executable.
copy_plugin() { # type name...
    local type=$1; shift
    mkdir -p "$OUT/$type"
    local n
    for n in "$@"; do
        [ -f "$PREFIX/plugins/$type/$n.dll" ] || die "missing plugin $type/$n.dll in $PREFIX"
        cp "$PREFIX/plugins/$type/$n.dll" "$OUT/$type/"
    done
}
# qoffscreen: the tools that paint (velmora-scan, velmora-report) draw on it, as on Linux and as the
# tests under Wine do, and need no desktop (a scheduled task, a remote shell).
copy_plugin platforms qwindows qoffscreen
copy_plugin styles qwindowsvistastyle
copy_plugin sqldrivers qsqlite qsqlpsql
copy_plugin imageformats qjpeg qgif qico qtiff
copy_plugin tls qschannelbackend
mkdir -p "$OUT/multimedia"
cp "$PREFIX"/plugins/multimedia/*.dll "$OUT/multimedia/" 2>/dev/null || die "no multimedia plugin in $PREFIX"

# Every DLL the executables and plugins load, found in the prefix or the MinGW runtime, followed
# until nothing new turns up. Windows' own DLLs stay out (check-imports.sh knows them).
search_dirs=("$PREFIX/bin" "$(dirname "$($TRIPLE-g++-posix -print-libgcc-file-name)")" "/usr/$TRIPLE/lib")
imports_of() { $TRIPLE-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
find_dll() {
    local d
    for d in "${search_dirs[@]}"; do
        local hit; hit=$(find "$d" -maxdepth 1 -iname "$1" -print -quit 2>/dev/null)
        [ -n "$hit" ] && { echo "$hit"; return 0; }
    done
    return 1
}
pending=$(find "$OUT" -iname '*.exe' -o -iname '*.dll')
while [ -n "$pending" ]; do
    next=""
    for f in $pending; do
        for dll in $(imports_of "$f"); do
            [ -e "$OUT/$dll" ] && continue
            if src=$(find_dll "$dll"); then
                cp "$src" "$OUT/$dll"
                next+=" $OUT/$dll"
            fi
        done
    done
    pending=$next
done

# No symbol tables in what is shipped (the installer stays smaller; nothing there debugs).
find "$OUT" \( -iname '*.exe' -o -iname '*.dll' \) -exec $TRIPLE-strip --strip-unneeded {} +

# Qt looks for its translations and plugins beside the program, not in the build prefix.
cat > "$OUT/qt.conf" <<'EOF'
[Paths]
Prefix = .
Plugins = .
Translations = translations
EOF
mkdir -p "$OUT/translations"
for qm in qtbase_tr.qm qt_tr.qm qtmultimedia_tr.qm qtdeclarative_tr.qm; do
    [ -f "$QT_TRANSLATIONS/$qm" ] && cp "$QT_TRANSLATIONS/$qm" "$OUT/translations/"
done
[ -f "$OUT/translations/qtbase_tr.qm" ] || die "no qtbase_tr.qm in $QT_TRANSLATIONS (install qt6-translations-l10n)"

# The files the Linux build makes with its own tools: answer sheets, sounds, the empty database.
# The build machine's tools make them when a Linux build has them (HOST_BUILD_DIR); otherwise the
# cross-built tools run under Wine.
host_tools=(velmora-makedb velmora-forms velmora-sounds)
run_tool() { # name args...
    local name=$1; shift
    if [ -x "$HOST_BUILD/tools/$name" ]; then
        ASAN_OPTIONS=detect_leaks=0 "$HOST_BUILD/tools/$name" "$@"
    else
        [ -f "$BUILD/tools/$name.exe" ] || die "neither $HOST_BUILD/tools/$name nor $BUILD/tools/$name.exe"
        local gccdir; gccdir=$(dirname "$($TRIPLE-g++-posix -print-libgcc-file-name)")
        local args=() a
        for a in "$@"; do args+=("$(winepath -w "$a")"); done
        WINEPATH="$(winepath -w "$PREFIX/bin");$(winepath -w "$gccdir")" \
            QT_PLUGIN_PATH="$(winepath -w "$PREFIX/plugins")" "$WINE" "$BUILD/tools/$name.exe" "${args[@]}"
    fi
}
mkdir -p "$OUT/Data"
run_tool velmora-makedb "$OUT/Data/velmora.db" "$REPO/data/seed" >/dev/null
QT_QPA_PLATFORM=offscreen run_tool velmora-forms "$OUT/form" >/dev/null
run_tool velmora-sounds "$OUT/ses" >/dev/null
for f in Data/velmora.db form/unv25.pdf form/unv50.pdf form/unv100.pdf ses/iyi.wav ses/kotu.wav; do
    [ -s "$OUT/$f" ] || die "no $f made"
done

# The reference lists the database is made from, for a program folder whose Data folder is gone.
mkdir -p "$OUT/seed"
cp "$REPO"/data/seed/*.csv "$OUT/seed/"

# The user guide F1 opens.
rm -rf "$OUT/yardim"
cp -r "$REPO/data/yardim" "$OUT/yardim"
[ -s "$OUT/yardim/index.html" ] || die "no user guide in data/yardim"

# The icon the installer's shortcuts and pages use.
cp "$REPO/src/shell/windows/velmora.ico" "$OUT/"

# The licence and the third-party notices, in lisans/ as the build lays them out beside the
# program: the About window shows them, the installer's licence page shows LISANS.txt.
rm -rf "$OUT/lisans"
cp -r "$BUILD/bin/lisans" "$OUT/lisans" || die "no $BUILD/bin/lisans (the build copies the licence and the notices there)"
for f in LISANS.txt UCUNCU-TARAF.txt; do
    [ -s "$OUT/lisans/$f" ] || die "no lisans/$f in the program folder"
done

# The installed version file (line 2 is the version the update check compares with).
cp "$REPO/tools/windows/velmoraunv.xml" "$OUT/velmoraunv.xml"

log "laid out $OUT ($(du -sh "$OUT" | cut -f1))"
"$REPO/tools/windows/check-imports.sh" "$OUT"
