#!/bin/bash

# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program's connection to a school server over TLS, under Wine:
#
#   tools/windows/test-pg-tls.sh [BUILD_DIR]      (default build/windows)
#
# Makes a CA, a server certificate for "localhost" signed by it and a second, unrelated CA (all
# with openssl, in a temporary folder), starts a private PostgreSQL server on 127.0.0.1 that
# accepts TLS connections only (hostssl, nothing for plain ones), cross-builds tests/tst_server_tls
# and runs it under Wine: sslmode=verify-full with the right CA connects encrypted, with the other
# CA or under a name the certificate does not carry it is refused. The server and the folder are
# removed at the end, pass or fail. When a Linux build (HOST_BUILD_DIR, default build/dev) has the
# same test, it runs against the same server first.
#
# Needs: PostgreSQL's server (package postgresql), openssl, wine, and the toolchain's libpq with
# OpenSSL (tools/windows/toolchain.sh). As root the server runs as postgres (it refuses root).
set -euo pipefail

REPO=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(realpath -m "${1:-$REPO/build/windows}")
PREFIX=${VELMORA_WIN64_PREFIX:-$HOME/.cache/velmora-win64}
HOST_BUILD=${HOST_BUILD_DIR:-$REPO/build/dev}
TRIPLE=x86_64-w64-mingw32
WINE=${WINE:-wine}
export WINEPREFIX=${WINEPREFIX:-$BUILD/wine} WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
export QT_QPA_PLATFORM=offscreen

# A Unix path as Wine names it on its Z: drive (the whole file system), worked out here rather
# than asked of winepath, which a busy or restarting wineserver can answer with nothing.
windows_path() {
    local p
    p=$(realpath -m "$1")
    printf 'Z:%s' "${p//\//\\}"
}
log() { printf '[pg-tls] %s\n' "$*"; }
die() { printf '[pg-tls] FAILED: %s\n' "$*" >&2; exit 1; }

bin=""
for d in /usr/lib/postgresql/*/bin; do [ -x "$d/initdb" ] && bin=$d; done
[ -n "$bin" ] || die "no PostgreSQL server installed (package postgresql)"
command -v openssl >/dev/null || die "no openssl"
[ -f "$BUILD/CMakeCache.txt" ] || die "no cross build in $BUILD (cmake --preset windows)"
objdump_out=$($TRIPLE-objdump -p "$PREFIX/bin/libpq.dll" 2>/dev/null) || die "no $PREFIX/bin/libpq.dll"
grep -qi 'DLL Name: libssl' <<<"$objdump_out" || die "$PREFIX/bin/libpq.dll has no TLS (tools/windows/toolchain.sh builds it with OpenSSL)"

log "cross-building tst_server_tls"
nice -n 19 cmake --build "$BUILD" -j"${JOBS:-2}" --target tst_server_tls >"$BUILD/pg-tls-build.log" 2>&1 ||
    { tail -30 "$BUILD/pg-tls-build.log"; die "building tst_server_tls"; }

dir=$(mktemp -d "${TMPDIR:-/tmp}/velmora-pg-tls.XXXXXX")
as=()
if [ "$(id -u)" -eq 0 ]; then
    owner=postgres
    id "$owner" >/dev/null 2>&1 || owner=nobody
    as=(setpriv --reuid="$owner" --regid="$(id -g "$owner")" --clear-groups --)
fi
cleanup() {
    "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The certificates: a CA of this run, the server's certificate for localhost signed by it, and an
# unrelated CA a station might have been given by mistake.
certs=$dir/certs
mkdir -p "$certs"
(
    cd "$certs"
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Velmora test CA" \
        -keyout ca.key -out ca.crt
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Another CA" \
        -keyout wrong-ca.key -out wrong-ca.crt
    openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" -keyout server.key -out server.csr
    printf 'subjectAltName=DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' >server.ext
    openssl x509 -req -in server.csr -CA ca.crt -CAkey ca.key -CAcreateserial -days 2 \
        -extfile server.ext -out server.crt
) >"$dir/openssl.log" 2>&1 || { cat "$dir/openssl.log"; die "making the certificates"; }
chmod 600 "$certs/server.key"

mkdir -p "$dir/data"
[ ${#as[@]} -eq 0 ] || chown -R "$owner" "$dir"
"${as[@]}" "$bin/initdb" -D "$dir/data" -U velmora --auth=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log"; die "initdb"; }
# Only TLS connections from this machine; the Unix socket stays for pg_ctl.
cat >"$dir/data/pg_hba.conf" <<'EOF'
local   all all            trust
hostssl all all 127.0.0.1/32 trust
hostssl all all ::1/128      trust
EOF
# A free port: the first one from 55432 nothing listens on.
port=55432
while (echo >"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
"${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -o "-c listen_addresses=localhost -p $port \
    -k $dir -c ssl=on -c ssl_cert_file=$certs/server.crt -c ssl_key_file=$certs/server.key -c fsync=off" start \
    >/dev/null || { cat "$dir/server.log"; die "starting the server"; }
log "PostgreSQL $("$bin/postgres" --version | awk '{print $3}') with TLS on 127.0.0.1:$port"

failed=0
export VELMORA_TEST_PG_TLS_PORT=$port
if [ -x "$HOST_BUILD/tests/tst_server_tls" ]; then
    if VELMORA_TEST_PG_TLS_DIR=$certs ASAN_OPTIONS=detect_leaks=0 "$HOST_BUILD/tests/tst_server_tls" >"$dir/linux.log" 2>&1; then
        log "pass: Linux $(grep -a -o 'Totals: [0-9]* passed, [0-9]* failed, [0-9]* skipped' "$dir/linux.log")"
    else
        cat "$dir/linux.log"; log "FAIL: tst_server_tls (Linux)"; failed=1
    fi
fi

if [ ! -d "$WINEPREFIX" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
fi
gccdir=$(dirname "$($TRIPLE-g++-posix -print-libgcc-file-name)")
WINEPATH="$(windows_path "$PREFIX/bin");$(windows_path "$gccdir");$(windows_path "/usr/$TRIPLE/lib")"
QT_PLUGIN_PATH=$(windows_path "$PREFIX/plugins")
VELMORA_TEST_PG_TLS_DIR=$(windows_path "$certs")
export WINEPATH QT_PLUGIN_PATH VELMORA_TEST_PG_TLS_DIR
out=$dir/windows.log
status=0
(cd "$BUILD" && timeout 300 "$WINE" tests/tst_server_tls.exe -o "$(windows_path "$out"),txt" >/dev/null 2>&1) || status=$?
if [ $status -eq 0 ] && grep -aq 'Totals: [1-9][0-9]* passed, 0 failed, 0 skipped' "$out"; then
    log "pass: Windows under Wine $(grep -a -o 'Totals: [0-9]* passed, [0-9]* failed, [0-9]* skipped' "$out")"
else
    [ -s "$out" ] && cat "$out"
    log "FAIL: tst_server_tls.exe under Wine (status $status)"; failed=1
fi
[ $failed -eq 0 ] || die "TLS to the server (see above)"
