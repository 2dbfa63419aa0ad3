#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The package test's part in a brand-new root (run by tests/package/package-test.sh as
# mmdebstrap's customize hook, see tests/tools/fresh-root.sh):
#
#   tests/package/installed-package-test.sh PACKAGE.deb ROOT
#
# It runs on the build machine and works in ROOT through chroot; what it reads back (the database,
# the printed list) it reads from outside with the build machine's own tools, so nothing the test
# needs is installed into the root beside the package.
set -euo pipefail
cd "$(dirname "$0")/../.."
deb=$1 root=$2
source tests/tools/fresh-root.sh
fail() { echo "package test: FAILED: $*" >&2; exit 1; }
step() { echo "package test: $*"; }
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT

FRESH_ROOT_ENV=(DEBIAN_FRONTEND=noninteractive)
cp "$deb" "$root/tmp/"
fresh_root_run "$root" apt-get update -q >/dev/null || fail "apt-get update in the new root"
fresh_root_run "$root" apt-get install -y -q "/tmp/$(basename "$deb")" > "$root/tmp/install.log" 2>&1 ||
    { tail -30 "$root/tmp/install.log"; fail "apt-get install ./$(basename "$deb") in a new root"; }
step "installed with apt-get into a new root ($(grep -c '^Setting up' "$root/tmp/install.log") packages set up)"

# Every program and every plugin the program loads, with the libraries each one links.
qt=/usr/lib/x86_64-linux-gnu/qt6/plugins
plugins=(
    "$qt/platforms/libqxcb.so:the X11 screen (libqt6gui6)"
    "$qt/platforms/libqoffscreen.so:the screenless platform the tools use (libqt6gui6)"
    "$qt/sqldrivers/libqsqlite.so:the SQLite driver (libqt6sql6-sqlite)"
    "$qt/sqldrivers/libqsqlpsql.so:the PostgreSQL driver (libqt6sql6-psql)"
    "$qt/imageformats/libqjpeg.so:JPEG pictures (libqt6gui6)"
    "$qt/imageformats/libqtiff.so:TIFF pictures (qt6-image-formats-plugins)"
    "$qt/multimedia/libgstreamermediaplugin.so:the camera through GStreamer (libqt6multimedia6)"
    "/usr/lib/x86_64-linux-gnu/gstreamer-1.0/libgstvideo4linux2.so:webcams (gstreamer1.0-plugins-good)"
    "/usr/lib/x86_64-linux-gnu/gstreamer-1.0/libgstvideoconvertscale.so:camera pictures converted (gstreamer1.0-plugins-base)"
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf:the reports' Arial stand-in (fonts-liberation2)"
    "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf:the reports' Courier New stand-in (fonts-liberation2)"
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf:the screens' font (fonts-dejavu-core)"
)
binaries=(/usr/bin/velmora /usr/bin/velmora-read /usr/bin/velmora-scan /usr/bin/velmora-report
    /usr/bin/velmora-sheet /usr/bin/velmora-makedb)
for entry in "${plugins[@]}"; do
    file=${entry%%:*}
    [ -e "$root$file" ] || fail "missing in a clean system: $file, ${entry#*:}"
    case "$file" in *.so) binaries+=("$file");; esac
done
for binary in "${binaries[@]}"; do
    [ -e "$root$binary" ] || fail "the package did not install $binary"
    missing=$(fresh_root_run "$root" ldd "$binary" | awk '/not found/ {print $1}' | sort -u | tr '\n' ' ')
    [ -z "$missing" ] || fail "$binary needs libraries no dependency installs: $missing"
done
step "all ${#binaries[@]} programs and plugins find their libraries; fonts and plugins present"

# A teacher: a user of their own with a new home folder.
fresh_root_run "$root" useradd --create-home --shell /bin/sh teacher
home=/home/teacher
data=$home/.local/share/Velmora/Data
as_teacher() {
    chroot --userspec=teacher:teacher "$root" /usr/bin/env -i HOME=$home LANG=C.UTF-8 \
        PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp/runtime-teacher "$@"
}
as_teacher mkdir -p -m 0700 /tmp/runtime-teacher

# A version file naming an update server in the working folder: the packaged program must not ask.
mkdir -p "$root/tmp/http" "$root$home/cwd"
python3 -m http.server 0 --bind 127.0.0.1 --directory "$root/tmp/http" > "$root/tmp/http.log" 2>&1 &
pids+=($!)
port=""
for _ in $(seq 50); do
    port=$(grep -o 'port [0-9]*' "$root/tmp/http.log" | head -1 | cut -d' ' -f2 || true)
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || fail "the local web server did not start"
printf '[Update]\r\nVersiyon=1\r\nSunucu=http://127.0.0.1:%s\r\n' "$port" > "$root$home/cwd/velmoraunv.xml"
chown -R --reference="$root$home" "$root$home/cwd"

# The first start: the database is made in the teacher's folder, the main window and the entry
# dialog are shown (VELMORA_EXIT_WHEN_SHOWN ends it there).
status=0
as_teacher VELMORA_EXIT_WHEN_SHOWN=1 /bin/sh -c "cd $home/cwd && exec timeout 120 /usr/bin/velmora" \
    > "$root/tmp/velmora.log" 2>&1 || status=$?
grep -q '^velmora: main window shown' "$root/tmp/velmora.log" ||
    { cat "$root/tmp/velmora.log"; fail "the installed program did not show its main window (status $status)"; }
[ -f "$root$data/velmora.db" ] || { cat "$root/tmp/velmora.log"; fail "the first start made no $data/velmora.db"; }
[ -d "$root$data/Yedek" ] || fail "the first start made no backup folder $data/Yedek"
if grep -q 'GET ' "$root/tmp/http.log"; then fail "the packaged program asked the update server"; fi
step "first start made $data/velmora.db and showed the main window; no update check"

python3 - "$root$data/velmora.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
counts = {t: db.execute(f"SELECT count(*) FROM {t}").fetchone()[0] for t in ("ilkod", "Brans", "Ayar")}
assert counts == {"ilkod": 973, "Brans": 81, "Ayar": 1}, counts
# A subject, an exam with keys for every booklet, and the two students whose sheets follow.
db.execute("INSERT INTO Dersler (DersAdi) VALUES ('FİZİK')")
db.execute("INSERT INTO SnvTanim (SinavKd, SinavAdi, SinavTar, Ders, CevapA, CevapB, CevapC, CevapD, MaxPuan, DY) "
           "VALUES ('K1', '1. DÖNEM 1. YAZILI', '2026-11-20', 'FİZİK', ?, ?, ?, ?, 100, 4)",
           ["ABCDE" * 20] * 4)
for number, name, surname in ((695, "GÜLŞEN", "İPEKÇİÇEK"), (6180, "ÇAĞATAY", "ÖZDEMİRCİOĞULLARI")):
    db.execute("INSERT INTO Ogrenci (Sinif, Sube, OgrNo, Ad, Soyad, Ders) VALUES ('9', 'B', ?, ?, ?, 'FİZİK')",
               (number, name, surname))
db.commit()
print("package test: the reference lists are there:", counts)
PY

mkdir -p "$root$home/sheets"
cp tests/tools/golden/clean_25/frame.jpg "$root$home/sheets/clean_25.jpg"
cp tests/tools/golden/clean_50/frame.jpg "$root$home/sheets/clean_50.jpg"
chown -R --reference="$root$home" "$root$home/sheets"
as_teacher velmora-scan --ders fizik --sinav K1 "$home/sheets" | tee "$root/tmp/scan.out" ||
    fail "velmora-scan ended with status ${PIPESTATUS[0]}"
[ "$(grep -c 'bulundu' "$root/tmp/scan.out")" -eq 2 ] || fail "velmora-scan did not score both sheets into the user's data"

as_teacher velmora-report --kind GNLListe --ders FİZİK --sinav K1 -o "$home/liste.pdf" ||
    fail "velmora-report ended with status $?"
pdftotext -layout "$root$home/liste.pdf" "$root/tmp/liste.txt"
grep -q 'GÜLŞEN' "$root/tmp/liste.txt" && grep -q 'ÖZDEMİRCİOĞULLARI' "$root/tmp/liste.txt" ||
    { cat "$root/tmp/liste.txt"; fail "the ranking list lacks the scored students"; }
fonts=$(pdffonts "$root$home/liste.pdf" | awk 'NR > 2 {print $1}' | sed 's/^[A-Z]*+//' | sort -u | tr '\n' ' ')
case "$fonts" in
*LiberationSans*) ;;
*) fail "the ranking list is not printed in Liberation Sans (the fonts are: $fonts)";;
esac
step "velmora-scan scored 2 sheets into the user's data; velmora-report printed them in $fonts"

fresh_root_run "$root" apt-get remove -y -q velmora >/dev/null || fail "apt-get remove velmora"
[ ! -e "$root/usr/bin/velmora" ] || fail "/usr/bin/velmora is still there after removal"
[ -f "$root$data/velmora.db" ] || fail "the user's data went with the package"
step "removed; the user's data is still there"
