#!/bin/bash

# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Tests the Windows build under Wine:
#
#   tools/windows/test.sh [--if-toolchain] [build] [units] [pg_tls] [read] [tools] [installer]   (default: all)
#
# --if-toolchain  when the toolchain (tools/windows/toolchain.sh) is neither built nor packed, say
#                 so and end successfully without testing: the README's test command runs this
# build      cross-builds the program (the windows preset), lays out its folder (deploy.sh) and
#            makes the installer (installer.sh)
# units      cross-builds the widget-free test programs (by name, in the windows preset's build
#            folder build/windows, where they stay out of the default target) and runs each under
#            wine (Debian's wine package) with QT_QPA_PLATFORM=offscreen
# pg_tls     a station's TLS connection to a school server: a private TLS-only PostgreSQL server
#            and tst_server_tls.exe under Wine (tools/windows/test-pg-tls.sh)
# read       velmora-read.exe --json on every golden frame prints the same line as the Linux
#            velmora-read (build/release, built if missing)
# tools      every tool of the program folder (build/windows/deploy/Velmora) answers --help there as
#            from a user's shell (no QT_QPA_PLATFORM, WINEPATH or QT_PLUGIN_PATH, a desktop to show a
#            message box on), and a tool's Turkish message reaches a console as UTF-8
# installer  the installer (tools/windows/installer.sh) runs silently (/S), the installed program
#            starts, the uninstaller runs silently, and Data\ is still there afterwards
#
# Every step says how long it took and goes on to the next when it fails; the script ends with the
# list of failures (non-zero) or "all passed". A failure names its step and its reason; a command
# of a step that fails where nothing expected it names its line. A program that did not start under
# Wine at all (nothing written, Wine's own error) is said so and run once more; a second time it is
# a failure "did not start under Wine", told apart from a test that failed.
#
# Wine runs in its own prefix (WINEPREFIX, default build/windows/wine) so the user's is untouched.
set -uo pipefail

REPO=$(cd "$(dirname "$0")/../.." && pwd)
PREFIX=${VELMORA_WIN64_PREFIX:-$HOME/.cache/velmora-win64}
BUILD=$REPO/build/windows
HOST_BUILD=${HOST_BUILD_DIR:-$REPO/build/release}
case $HOST_BUILD in /*) ;; *) HOST_BUILD=$REPO/$HOST_BUILD ;; esac
export WINEPREFIX=${WINEPREFIX:-$BUILD/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=" # no Mono or Gecko installation prompts
export QT_QPA_PLATFORM=offscreen
TRIPLE=x86_64-w64-mingw32
WINE=${WINE:-wine} # Debian's wine package runs 64-bit programs through this
LOGS=$BUILD/test-logs # what each Wine run printed, for the failures' messages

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

STEP=setup
FAILS=$(mktemp)
trap 'rm -f "$FAILS"' EXIT
# A Unix path as Wine names it on its Z: drive (the whole file system), worked out here rather
# than asked of winepath, which a busy or restarting wineserver can answer with nothing.
windows_path() {
    local p
    p=$(realpath -m "$1")
    printf 'Z:%s' "${p//\//\\}"
}
log() { printf '[windows-test] %s\n' "$*"; }
# A failure of the running step; the step goes on unless it returns.
fail() {
    log "FAIL: $STEP: $*"
    printf '%s: %s\n' "$STEP" "$*" >>"$FAILS"
}
# A command of a step failed where the step did not expect it (set -e in the step's subshell):
# said with its line, once, where its value was used.
unexpected() { # status line command
    [ "$BASH_SUBSHELL" = "$STEP_DEPTH" ] || return 0
    fail "line $2: '$3' ended with status $1; the rest of the step is skipped"
}

wine_ready() {
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        log "making the Wine prefix $WINEPREFIX"
        mkdir -p "$(dirname "$WINEPREFIX")"
        wineboot -i >"$LOGS/wineboot.log" 2>&1 || true
        wineserver -w || true
        [ -f "$WINEPREFIX/system.reg" ] || { tail -5 "$LOGS/wineboot.log"; fail "wineboot made no Wine prefix"; return 1; }
    fi
}

# Wine's own start over: nothing of an earlier run (a wineserver that went away, a program that
# hangs on) is left for the next.
wine_reset() {
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
}

# Runs a command under Wine (under a time limit) with its output into OUT and Wine's messages into
# LOGS/LABEL.wine.log. The run shows the program started when SIGN (a file) is not empty afterwards;
# with no SIGN ("") only a program still running at the time limit shows it. A run that ended
# with a status and no sign did not start (Wine's own failure to start it, seen now and then on a
# busy machine, or a wineserver that died): said, and run once more. Sets WINE_STATUS (124: the time
# limit); returns 1, the failure said, when the program did not start twice.
wine_run() { # label out sign seconds command...
    local label=$1 out=$2 sign=$3 limit=$4; shift 4
    local wlog="$LOGS/${label//[^A-Za-z0-9_.-]/_}.wine.log" attempt
    for attempt in 1 2; do
        [ -z "$sign" ] || [ "$sign" = "$out" ] || rm -f "$sign"
        WINE_STATUS=0
        timeout -k 10 "$limit" "$@" >"$out" 2>"$wlog" || WINE_STATUS=$?
        if [ "$WINE_STATUS" = 0 ] || [ "$WINE_STATUS" = 124 ] || { [ -n "$sign" ] && [ -s "$sign" ]; }; then
            return 0
        fi
        if [ $attempt = 1 ]; then
            log "$label did not start under Wine (status $WINE_STATUS${sign:+, nothing written}); running it once more"
            sed 's/^/    wine: /' "$wlog" | tail -5
            wine_reset
        fi
    done
    sed 's/^/    wine: /' "$wlog" | tail -10
    fail "$label did not start under Wine (twice: status $WINE_STATUS${sign:+ and nothing written}; Wine's messages in $wlog)"
    return 1
}

# The DLLs a test program loads: the toolchain's and the MinGW runtime, through WINEPATH.
use_toolchain_dlls() {
    local gccdir
    gccdir=$(dirname "$($TRIPLE-g++-posix -print-libgcc-file-name)")
    WINEPATH="$(windows_path "$PREFIX/bin");$(windows_path "$gccdir");$(windows_path "/usr/$TRIPLE/lib")"
    QT_PLUGIN_PATH=$(windows_path "$PREFIX/plugins")
    [ -n "$WINEPATH" ] && [ -n "$QT_PLUGIN_PATH" ] || { fail "winepath gave no Windows paths"; return 1; }
    export WINEPATH QT_PLUGIN_PATH
}

# A private X server for programs that open windows (the installed program, a tool's message
# box), when no display is set. Stopped by stop_display.
XVFB_PID=
start_display() {
    [ -z "${DISPLAY:-}" ] || return 0
    local fdfile; fdfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
    XVFB_PID=$!
    local _
    for _ in $(seq 50); do [ -s "$fdfile" ] && break; sleep 0.1; done
    [ -s "$fdfile" ] || { rm -f "$fdfile"; fail "Xvfb did not start"; return 1; }
    DISPLAY=":$(head -1 "$fdfile")"
    export DISPLAY
    rm -f "$fdfile"
}
stop_display() {
    [ -n "$XVFB_PID" ] || return 0
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
    unset DISPLAY
}

configure_once() {
    if [ ! -f "$BUILD/CMakeCache.txt" ]; then
        (cd "$REPO" && nice -n 19 cmake --preset windows >"$BUILD.configure.log" 2>&1) \
            || { tail -30 "$BUILD.configure.log"; fail "configure (see $BUILD.configure.log)"; return 1; }
    fi
}

run_build() {
    log "cross-building the program in $BUILD"
    configure_once || return 0
    nice -n 19 cmake --build "$BUILD" -j2 >"$BUILD.build.log" 2>&1 \
        || { tail -40 "$BUILD.build.log"; fail "build (see $BUILD.build.log)"; return 0; }
    "$REPO/tools/windows/deploy.sh" "$BUILD" || { fail "deploy.sh"; return 0; }
    "$REPO/tools/windows/installer.sh" "$BUILD/deploy/Velmora" "$BUILD" || fail "installer.sh"
}

run_units() {
    log "cross-building the test programs in $BUILD"
    configure_once || return 0
    nice -n 19 cmake --build "$BUILD" -j2 --target "${UNIT_TESTS[@]}" velmora-read >"$BUILD.tests-build.log" 2>&1 \
        || { tail -40 "$BUILD.tests-build.log"; fail "building the test programs (see $BUILD.tests-build.log)"; return 0; }
    wine_ready || return 0
    use_toolchain_dlls || return 0
    local t
    for t in "${UNIT_TESTS[@]}"; do
        local out=$BUILD/tests/$t.log
        # Run from the build folder, on Wine's Z: drive, so the tests' absolute source paths
        # (/work/...) name the same files. Qt Test's own output file is the sign it started:
        # what the test prints is lost between Wine and a pipe.
        rm -f "$out"
        wine_run "$t" /dev/null "$out" 900 env -C "$BUILD" "$WINE" "tests/$t.exe" -o "$(windows_path "$out"),txt" \
            || continue
        if [ "$WINE_STATUS" = 0 ]; then
            log "pass: $t ($(grep -a -m1 -o 'Totals: [0-9]* passed, [0-9]* failed, [0-9]* skipped' "$out" || echo 'no totals line'))"
        else
            if [ -s "$out" ]; then
                grep -a -A4 -E '^(FAIL!|QFATAL)' "$out" | head -40 || tail -20 "$out" || true
            fi
            local why="status $WINE_STATUS"
            [ "$WINE_STATUS" != 124 ] || why="timed out after 900 s"
            fail "$t failed ($why; see $out)"
        fi
    done
}

run_read() {
    local exe=$BUILD/bin/velmora-read.exe
    [ -f "$exe" ] || { fail "no $exe (run the units step first)"; return 0; }
    if [ ! -x "$HOST_BUILD/bin/velmora-read" ]; then
        log "building the Linux velmora-read in $HOST_BUILD"
        if [ ! -f "$HOST_BUILD/CMakeCache.txt" ]; then
            nice -n 19 cmake --preset release -S "$REPO" -B "$HOST_BUILD" >"$LOGS/host-configure.log" 2>&1 \
                || { tail -20 "$LOGS/host-configure.log"; fail "configuring $HOST_BUILD"; return 0; }
        fi
        nice -n 19 cmake --build "$HOST_BUILD" -j2 --target velmora-read >"$LOGS/host-build.log" 2>&1 \
            || { tail -20 "$LOGS/host-build.log"; fail "building velmora-read in $HOST_BUILD"; return 0; }
    fi
    wine_ready || return 0
    use_toolchain_dlls || return 0
    local frame same=0 differ=0 broken=0 out=$LOGS/read.out
    for frame in "$REPO"/tests/tools/golden/*/frame.jpg; do
        local name linux windows
        name=$(basename "$(dirname "$frame")")
        # The same reading; the file's name is each system's own spelling of it.
        if ! linux=$(ASAN_OPTIONS=detect_leaks=0 "$HOST_BUILD/bin/velmora-read" --json "$frame"); then
            fail "the Linux velmora-read failed on $name"; broken=$((broken + 1)); continue
        fi
        linux=$(sed 's/"file":"[^"]*",//' <<<"$linux")
        [ -n "$linux" ] || { fail "the Linux velmora-read printed nothing for $name"; broken=$((broken + 1)); continue; }
        wine_run "read $name" "$out" "$out" 120 "$WINE" "$exe" --json "$(windows_path "$frame")" \
            || { broken=$((broken + 1)); continue; }
        if [ "$WINE_STATUS" != 0 ]; then
            fail "velmora-read.exe on $name ended with status $WINE_STATUS$([ "$WINE_STATUS" != 124 ] || echo ' (timed out)')"
            broken=$((broken + 1)); continue
        fi
        windows=$(tr -d '\r' <"$out" | sed 's/"file":"[^"]*",//')
        if [ "$linux" = "$windows" ]; then
            same=$((same + 1))
        else
            differ=$((differ + 1))
            printf '  %s\n    linux:   %s\n    windows: %s\n' "$frame" "$linux" "$windows"
        fi
    done
    if [ $differ = 0 ] && [ $broken = 0 ]; then
        log "pass: velmora-read --json, $same golden frames read alike"
    elif [ $differ != 0 ]; then
        fail "velmora-read --json: $differ of $((same + differ)) frames read differently"
    fi
}

# The tools of a program folder, run there as a user's shell runs them.
TOOL_NAMES=(velmora-read velmora-scan velmora-report velmora-sheet velmora-makedb)
run_tools() {
    local dir=$BUILD/deploy/Velmora
    [ -f "$dir/velmora.exe" ] || { fail "no program folder $dir (run the build step first)"; return 0; }
    wine_ready || return 0
    unset QT_QPA_PLATFORM WINEPATH QT_PLUGIN_PATH
    wine_reset
    start_display || return 0
    local tool shipped
    for shipped in "$dir"/velmora-*.exe; do
        tool=$(basename "$shipped" .exe)
        [[ " ${TOOL_NAMES[*]} " == *" $tool "* ]] || fail "$tool.exe is shipped but not checked here (add it to TOOL_NAMES)"
    done
    for tool in "${TOOL_NAMES[@]}"; do
        local out=$LOGS/$tool-help.out
        [ -f "$dir/$tool.exe" ] || { fail "$tool.exe is not in the program folder"; continue; }
        wine_run "$tool --help" "$out" "$out" 60 env -C "$dir" "$WINE" "./$tool.exe" --help || continue
        if [ "$WINE_STATUS" = 124 ]; then
            fail "$tool --help timed out after 60 s: it waits for something (a message box on the desktop?)"
        elif [ "$WINE_STATUS" != 0 ]; then
            sed 's/^/    /' "$out" | head -5 || true
            fail "$tool --help ended with status $WINE_STATUS (wanted 0; Wine's messages in $LOGS)"
        elif ! grep -qiE "usage: (.*[\\/])?$tool(\.exe)? " "$out"; then
            sed 's/^/    /' "$out" | head -5 || true
            fail "$tool --help printed no usage text on its output"
        else
            log "pass: $tool --help"
        fi
    done

    # A Turkish message through a console: Wine's console hands what the tool writes to the
    # terminal in its (UTF-8) character set after reading it in the console's output code page,
    # so the letters arrive whole only when the tool switched that code page to UTF-8.
    local out=$LOGS/console-utf8.out data
    data="$(windows_path "$LOGS")\\Öğretmen"
    wine_run "velmora-scan in a console" "$out" "$out" 60 env -C "$dir" LANG=C.UTF-8 LC_ALL=C.UTF-8 \
        script -qefc "'$WINE' ./velmora-scan.exe --data '$data' --ders FİZİK --sinav 1 x.jpg" /dev/null || return 0
    if [ "$WINE_STATUS" = 124 ]; then
        fail "velmora-scan in a console timed out after 60 s"
    elif ! iconv -f UTF-8 -t UTF-8 "$out" >/dev/null 2>&1; then
        fail "velmora-scan's message in a console is not UTF-8: $(head -c 200 "$out" | od -c | head -3 | tr -s ' ' || true)"
    elif ! grep -q 'Veritabanı bulunamadı' "$out" || ! grep -q 'Öğretmen' "$out" || ! grep -q 'açılışında' "$out"; then
        sed 's/^/    /' "$out" | head -5 || true
        fail "velmora-scan's Turkish message did not reach the console whole (status $WINE_STATUS)"
    else
        log "pass: velmora-scan's Turkish message reaches a console as UTF-8 (ı, ş, ğ, ç, Ö)"
    fi
    stop_display
    wine_reset
}

run_pg_tls() {
    "$REPO/tools/windows/test-pg-tls.sh" "$BUILD" || fail "TLS to a school server (tools/windows/test-pg-tls.sh, above)"
}

run_installer() {
    local setup
    setup=$(ls "$BUILD"/Velmora-*-kurulum.exe 2>/dev/null | head -1)
    [ -n "$setup" ] || { fail "no installer in $BUILD (run the build step first)"; return 0; }
    wine_ready || return 0
    unset WINEPATH QT_PLUGIN_PATH
    local appdata dir
    wine_run "cmd" "$LOGS/appdata.out" "$LOGS/appdata.out" 60 "$WINE" cmd /c echo %LOCALAPPDATA% || return 0
    appdata=$(tr -d '\r\n' <"$LOGS/appdata.out")
    [[ $appdata == [A-Za-z]:\\* ]] || { fail "Wine's %LOCALAPPDATA% is '$appdata'"; return 0; }
    dir=$(winepath -u "$appdata\\Programs\\Velmora")
    [ -n "$dir" ] || { fail "winepath gave no folder for $appdata"; return 0; }
    rm -rf "$dir"
    log "installing $(basename "$setup") silently"
    # The installer's sign of life is the program folder it fills.
    wine_run "the installer" /dev/null "$dir/velmora.exe" 300 "$WINE" "$setup" /S || return 0
    wineserver -w || true
    [ "$WINE_STATUS" = 0 ] || fail "the installer ended with status $WINE_STATUS"
    [ -f "$dir/velmora.exe" ] || { fail "no velmora.exe in $dir after installing"; return 0; }
    [ -f "$dir/Data/velmora.db" ] || fail "no Data/velmora.db after installing"
    [ -f "$dir/kaldir.exe" ] || fail "no uninstaller (kaldir.exe) after installing"
    [ -f "$dir/lisans/LISANS.txt" ] && [ -f "$dir/lisans/UCUNCU-TARAF.txt" ] || fail "no lisans/LISANS.txt and UCUNCU-TARAF.txt after installing"
    "$WINE" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora' /v DisplayVersion \
        2>/dev/null | grep -q DisplayVersion || fail "no entry in Windows' Apps list"

    # The program starts (the password dialog waits for the teacher): still running after a few
    # seconds means it loaded every DLL and plugin and opened its database. It runs on the shipped
    # Windows platform plugin, which needs a display for Wine: a private X server when none is set.
    log "starting the installed program"
    start_display || return 0
    wine_run "velmora.exe" "$LOGS/velmora-start.log" "" 30 env -C "$dir" -u QT_QPA_PLATFORM "$WINE" ./velmora.exe \
        && if [ "$WINE_STATUS" = 124 ]; then log "pass: the program started and kept running"; else
            tail -20 "$LOGS/velmora-start.log" || true; fail "the program ended at once (status $WINE_STATUS)"; fi
    wine_reset
    stop_display

    log "uninstalling silently"
    wine_run "the uninstaller" /dev/null "" 120 "$WINE" "$dir/kaldir.exe" /S || return 0
    [ "$WINE_STATUS" = 0 ] || fail "the uninstaller ended with status $WINE_STATUS"
    wineserver -w || true
    # The uninstaller finishes from a copy of itself in the temporary folder.
    local _
    for _ in $(seq 30); do [ -f "$dir/velmora.exe" ] || break; sleep 1; done
    [ ! -f "$dir/velmora.exe" ] || fail "the uninstaller left velmora.exe"
    if [ -f "$dir/Data/velmora.db" ]; then log "pass: Data\\velmora.db kept after uninstalling"; else
        fail "the uninstaller removed Data"; fi
}

# One step in a subshell of its own: a command failing where the step did not expect it ends the
# step (said, with its line), not the script.
STEP_TIMES=()
run_step() {
    local start=$SECONDS status=0 before
    STEP=$1
    before=$(grep -c "^$STEP: " "$FAILS")
    log "── step $STEP"
    # Not on the left of || or &&: there bash would ignore set -e and the ERR trap inside.
    (
        set -eE
        STEP_DEPTH=$BASH_SUBSHELL
        trap 'unexpected $? $LINENO "$BASH_COMMAND"' ERR
        trap stop_display EXIT
        "run_$STEP"
    )
    status=$?
    if [ "$status" != 0 ] && [ "$(grep -c "^$STEP: " "$FAILS")" = "$before" ]; then
        fail "ended with status $status"
    fi
    local seconds=$((SECONDS - start)) failed
    failed=$(($(grep -c "^$STEP: " "$FAILS") - before))
    STEP_TIMES+=("$(printf '%-10s %4d s  %s' "$STEP" "$seconds" \
        "$([ "$failed" = 0 ] && echo passed || echo "$failed failure(s)")")")
    log "step $STEP took $seconds s"
    STEP=setup
}

if [ "${1:-}" = "--if-toolchain" ]; then
    shift
    if ! "$REPO/tools/windows/toolchain.sh" --ready; then
        log "skipped: no Windows toolchain in $PREFIX (tools/windows/toolchain.sh builds it once, about an hour)"
        exit 0
    fi
    # Unpacks a packed prefix and builds the components added since it was packed.
    "$REPO/tools/windows/toolchain.sh" || { log "FAIL: tools/windows/toolchain.sh (above)"; exit 1; }
fi
steps=("$@")
[ ${#steps[@]} -gt 0 ] || steps=(build units pg_tls read tools installer)
for s in "${steps[@]}"; do
    declare -F "run_$s" >/dev/null || { log "no step '$s' (build, units, pg_tls, read, tools, installer)"; exit 2; }
done
mkdir -p "$BUILD" "$LOGS"
started=$SECONDS
for s in "${steps[@]}"; do run_step "$s"; done
log "times:"
printf '  %s\n' "${STEP_TIMES[@]}"
log "total $((SECONDS - started)) s"
if [ -s "$FAILS" ]; then
    log "$(wc -l <"$FAILS") failure(s):"
    sed 's/^/  /' "$FAILS"
    exit 1
fi
log "all passed"
