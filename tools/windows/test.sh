#!/bin/bash
# Tests the Windows build under Wine:
#
#   tools/windows/test.sh [--if-toolchain] [build] [units] [read] [installer]   (default: all four)
#
# --if-toolchain  when the toolchain (tools/windows/toolchain.sh) is neither built nor packed, say
#                 so and end successfully without testing: the README's test command runs this
# build      cross-builds the program (the windows preset), lays out its folder (deploy.sh) and
#            makes the installer (installer.sh)
# units      cross-builds the widget-free test programs (by name, in the windows preset's build
#            folder build/windows, where they stay out of the default target) and runs each under
#            wine (Debian's wine package) with QT_QPA_PLATFORM=offscreen
# read       velmora-read.exe --json on every golden frame prints the same line as the Linux
#            velmora-read (build/release, built if missing)
# installer  the installer (tools/windows/installer.sh) runs silently (/S), the installed program
#            starts, the uninstaller runs silently, and Data\ is still there afterwards
#
# Wine runs in its own prefix (WINEPREFIX, default build/windows/wine) so the user's is untouched.
set -euo pipefail

REPO=$(cd "$(dirname "$0")/../.." && pwd)
PREFIX=${VELMORA_WIN64_PREFIX:-$HOME/.cache/velmora-win64}
BUILD=$REPO/build/windows
HOST_BUILD=${HOST_BUILD_DIR:-$REPO/build/release}
export WINEPREFIX=${WINEPREFIX:-$BUILD/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=" # no Mono or Gecko installation prompts
export QT_QPA_PLATFORM=offscreen
TRIPLE=x86_64-w64-mingw32
WINE=${WINE:-wine} # Debian's wine package runs 64-bit programs through this

# Test programs that open no window and need no helper program (where a test reads its files back
# with LibreOffice or poppler, which Wine has not, that case is skipped): the reader on the golden
# frames, scoring and the Windows-1254 result file, velmora-read and velmora-scan (a folder of sheets
# scored into the results), the spreadsheet reader, the update's paths,
# signatures and downloads, the report engine with its scripts and exporters, the data layer,
# backups and recovery.
UNIT_TESTS=(reading_image_operations reading_sheet_geometry reading_bubble_reader reading_scoring
    reading_end_to_end reading_scanning_session reading_page_sources tools_golden_frames tools_velmora_read tools_velmora_scan
    spreadsheet_number_format spreadsheet_reader
    tst_update_rules tst_update_session
    tst_report_template tst_report_pagination tst_report_aggregates tst_report_scripts
    tst_report_export tst_report_file
    tst_datastore tst_textrules tst_schemaupgrade tst_backups)

failures=()
log() { printf '[windows-test] %s\n' "$*"; }
fail() { log "FAIL: $*"; failures+=("$*"); }

wine_ready() {
    if [ ! -d "$WINEPREFIX" ]; then
        log "making the Wine prefix $WINEPREFIX"
        mkdir -p "$(dirname "$WINEPREFIX")"
        wineboot -i >/dev/null 2>&1 || true
        wineserver -w
    fi
}

# The DLLs a test program loads: the toolchain's and the MinGW runtime, through WINEPATH.
wine_path() {
    local gccdir; gccdir=$(dirname "$($TRIPLE-g++-posix -print-libgcc-file-name)")
    echo "$(winepath -w "$PREFIX/bin");$(winepath -w "$gccdir");$(winepath -w "/usr/$TRIPLE/lib")"
}

run_build() {
    log "cross-building the program in $BUILD"
    if [ ! -f "$BUILD/CMakeCache.txt" ]; then
        (cd "$REPO" && nice -n 19 cmake --preset windows >"$BUILD.configure.log" 2>&1) \
            || { tail -30 "$BUILD.configure.log"; fail "configure"; return; }
    fi
    nice -n 19 cmake --build "$BUILD" -j2 >"$BUILD.build.log" 2>&1 \
        || { tail -40 "$BUILD.build.log"; fail "build"; return; }
    "$REPO/tools/windows/deploy.sh" "$BUILD" || { fail "deploy"; return; }
    "$REPO/tools/windows/installer.sh" "$BUILD/deploy/Velmora" "$BUILD" || fail "installer"
}

run_units() {
    log "cross-building the test programs in $BUILD"
    if [ ! -f "$BUILD/CMakeCache.txt" ]; then
        (cd "$REPO" && nice -n 19 cmake --preset windows >"$BUILD.configure.log" 2>&1) \
            || { tail -30 "$BUILD.configure.log"; fail "configure"; return; }
    fi
    nice -n 19 cmake --build "$BUILD" -j2 --target "${UNIT_TESTS[@]}" velmora-read >"$BUILD.tests-build.log" 2>&1 \
        || { tail -40 "$BUILD.tests-build.log"; fail "build"; return; }
    wine_ready
    WINEPATH=$(wine_path)
    export WINEPATH
    export QT_PLUGIN_PATH; QT_PLUGIN_PATH=$(winepath -w "$PREFIX/plugins")
    local t
    for t in "${UNIT_TESTS[@]}"; do
        local out=$BUILD/tests/$t.log
        # Run from the build folder, on Wine's Z: drive, so the tests' absolute source paths
        # (/work/...) name the same files.
        # Qt Test's own output file: what the test prints is lost between Wine and a pipe.
        rm -f "$out"
        local ok=0
        (cd "$BUILD" && timeout 900 "$WINE" "tests/$t.exe" -o "$(winepath -w "$out"),txt" >/dev/null 2>&1) || ok=$?
        if [ $ok -ne 0 ] && [ ! -s "$out" ]; then
            # The program never got to write a line: Wine did not start it (seen now and then on a
            # busy machine). Once more, said; a second failure counts.
            log "$t did not start under Wine (status $ok); running it once more"
            ok=0
            (cd "$BUILD" && timeout 900 "$WINE" "tests/$t.exe" -o "$(winepath -w "$out"),txt" >/dev/null 2>&1) || ok=$?
        fi
        if [ $ok -eq 0 ]; then
            log "pass: $t ($(grep -a -m1 -o 'Totals: [0-9]* passed, [0-9]* failed, [0-9]* skipped' "$out"))"
        else
            if [ -s "$out" ]; then
                grep -a -A4 -E '^(FAIL!|QFATAL)' "$out" | head -40 || tail -20 "$out" || true
            fi
            fail "$t (status $ok; see $out)"
        fi
    done
}

run_read() {
    local exe=$BUILD/bin/velmora-read.exe
    [ -f "$exe" ] || { fail "no $exe (run the units step first)"; return; }
    if [ ! -x "$HOST_BUILD/bin/velmora-read" ]; then
        [ -f "$HOST_BUILD/CMakeCache.txt" ] || nice -n 19 cmake --preset release -S "$REPO" >/dev/null
        nice -n 19 cmake --build "$HOST_BUILD" -j2 --target velmora-read >/dev/null
    fi
    wine_ready
    WINEPATH=$(wine_path)
    export WINEPATH
    export QT_PLUGIN_PATH; QT_PLUGIN_PATH=$(winepath -w "$PREFIX/plugins")
    local frame same=0 differ=0
    for frame in "$REPO"/tests/tools/golden/*/frame.jpg; do
        local linux windows
        # The same reading; the file's name is each system's own spelling of it.
        linux=$(ASAN_OPTIONS=detect_leaks=0 "$HOST_BUILD/bin/velmora-read" --json "$frame" | sed 's/"file":"[^"]*",//')
        windows=$("$WINE" "$exe" --json "$(winepath -w "$frame")" | tr -d '\r' | sed 's/"file":"[^"]*",//')
        [ -n "$linux" ] || { fail "velmora-read printed nothing for $frame"; continue; }
        if [ "$linux" = "$windows" ]; then
            same=$((same + 1))
        else
            differ=$((differ + 1))
            printf '  %s\n    linux:   %s\n    windows: %s\n' "$frame" "$linux" "$windows"
        fi
    done
    [ $differ = 0 ] && log "pass: velmora-read --json, $same golden frames read alike" \
        || fail "velmora-read --json: $differ of $((same + differ)) frames differ"
}

run_installer() {
    local setup
    setup=$(ls "$REPO"/build/windows/Velmora-*-kurulum.exe 2>/dev/null | head -1)
    [ -n "$setup" ] || { fail "no installer in build/windows (run deploy.sh and installer.sh)"; return; }
    wine_ready
    unset WINEPATH QT_PLUGIN_PATH
    local appdata dir
    appdata=$("$WINE" cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')
    dir=$(winepath -u "$appdata\\Programs\\Velmora")
    rm -rf "$dir"
    log "installing $(basename "$setup") silently"
    "$WINE" "$setup" /S; wineserver -w
    [ -f "$dir/velmora.exe" ] || { fail "installer: no velmora.exe in $dir"; return; }
    [ -f "$dir/Data/velmora.db" ] || fail "installer: no Data/velmora.db"
    [ -f "$dir/kaldir.exe" ] || fail "installer: no uninstaller"
    "$WINE" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora' /v DisplayVersion \
        2>/dev/null | grep -q DisplayVersion || fail "installer: no Apps entry"

    # The program starts (the password dialog waits for the teacher): still running after a few
    # seconds means it loaded every DLL and plugin and opened its database. It runs on the shipped
    # Windows platform plugin, which needs a display for Wine: a private X server when none is set.
    log "starting the installed program"
    local display=()
    [ -n "${DISPLAY:-}" ] || display=(xvfb-run -a)
    (cd "$dir" && env -u QT_QPA_PLATFORM timeout 30 "${display[@]}" "$WINE" ./velmora.exe \
        >"$BUILD/velmora-start.log" 2>&1) && status=0 || status=$?
    if [ "$status" = 124 ]; then log "pass: the program started and kept running"; else
        tail -20 "$BUILD/velmora-start.log"; fail "program ended at once (status $status)"; fi
    wineserver -k || true

    log "uninstalling silently"
    "$WINE" "$dir/kaldir.exe" /S; wineserver -w
    sleep 3 # the uninstaller finishes from a copy of itself in the temporary folder
    [ ! -f "$dir/velmora.exe" ] || fail "uninstaller left velmora.exe"
    [ -f "$dir/Data/velmora.db" ] && log "pass: Data\\velmora.db kept after uninstalling" \
        || fail "uninstaller removed Data"
}

if [ "${1:-}" = "--if-toolchain" ]; then
    shift
    if ! "$REPO/tools/windows/toolchain.sh" --ready; then
        log "skipped: no Windows toolchain in $PREFIX (tools/windows/toolchain.sh builds it once, about an hour)"
        exit 0
    fi
    "$REPO/tools/windows/toolchain.sh" >/dev/null # unpacks a packed prefix; builds nothing when ready
fi
steps=("$@")
[ ${#steps[@]} -gt 0 ] || steps=(build units read installer)
mkdir -p "$BUILD"
for s in "${steps[@]}"; do "run_$s"; done
if [ ${#failures[@]} -gt 0 ]; then
    log "${#failures[@]} failure(s):"; printf '  %s\n' "${failures[@]}"; exit 1
fi
log "all passed"
