#!/usr/bin/env bash
# Builds the Debian package from the release build and checks it as an administrator and a
# teacher would meet it: what it holds, what lintian says, then the installed program itself: its
# first start makes the user's database with the reference lists, velmora-scan scores sheets into
# it, velmora-report prints a ranking list of them, and removing the package keeps the user's data.
#
# The program is installed system-wide only where CI is set (CI machines are thrown away);
# elsewhere the package is unpacked into a temporary folder and run from there.
set -euo pipefail
cd "$(dirname "$0")/../.."
source_dir=$PWD
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "package test: FAILED: $*" >&2; exit 1; }
step() { echo "package test: $*"; }

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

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

# The program as installed.
if [ -n "${CI:-}" ]; then
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y "$source_dir/$deb"
    bin=/usr/bin
    step "installed with apt-get"
else
    bin=$work/unpacked/usr/bin
    step "CI is not set: running the unpacked package from $bin"
fi

export HOME=$work/home
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"
data=$HOME/.local/share/Velmora/Data
export QT_QPA_PLATFORM=offscreen

# A version file naming an update server in the working folder: the packaged program must not ask.
mkdir -p "$work/cwd"
python3 -m http.server 0 --bind 127.0.0.1 --directory "$work/cwd" > "$work/http.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    port=$(grep -o 'port [0-9]*' "$work/http.log" | head -1 | cut -d' ' -f2 || true)
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || fail "the local web server did not start"
printf '[Update]\r\nVersiyon=1\r\nSunucu=http://127.0.0.1:%s\r\n' "$port" > "$work/cwd/velmoraunv.xml"

(cd "$work/cwd" && exec "$bin/velmora") > "$work/velmora.log" 2>&1 &
velmora=$!
pids+=($velmora)
for _ in $(seq 120); do
    [ -d "$data/Yedek" ] && break # made after the database, when the start-up opens it
    kill -0 "$velmora" 2>/dev/null || { cat "$work/velmora.log"; fail "velmora ended at its first start"; }
    sleep 0.5
done
[ -f "$data/velmora.db" ] || { cat "$work/velmora.log"; fail "the first start made no $data/velmora.db"; }
sleep 3
kill -0 "$velmora" 2>/dev/null || { cat "$work/velmora.log"; fail "velmora ended after its first start"; }
kill "$velmora"
wait "$velmora" 2>/dev/null || true
if grep -q 'GET ' "$work/http.log"; then fail "the packaged program asked the update server"; fi
step "first start made $data/velmora.db; no update check"

python3 - "$data/velmora.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
counts = {t: db.execute(f"SELECT count(*) FROM {t}").fetchone()[0] for t in ("ilkod", "Brans", "Ayar")}
assert counts == {"ilkod": 973, "Brans": 81, "Ayar": 1}, counts
# A subject, an exam with keys for booklets B and C, and the two students whose sheets follow.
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

mkdir -p "$work/sheets"
cp tests/tools/golden/clean_25/frame.jpg "$work/sheets/clean_25.jpg"
cp tests/tools/golden/clean_50/frame.jpg "$work/sheets/clean_50.jpg"
"$bin/velmora-scan" --ders fizik --sinav K1 "$work/sheets" | tee "$work/scan.out"
[ "$(grep -c 'bulundu' "$work/scan.out")" -eq 2 ] || fail "velmora-scan did not score both sheets into the user's data"

"$bin/velmora-report" --kind GNLListe --ders FİZİK --sinav K1 -o "$work/liste.pdf"
pdftotext -layout "$work/liste.pdf" - > "$work/liste.txt"
grep -q 'GÜLŞEN' "$work/liste.txt" && grep -q 'ÖZDEMİRCİOĞULLARI' "$work/liste.txt" ||
    { cat "$work/liste.txt"; fail "the ranking list lacks the scored students"; }
step "velmora-scan scored 2 sheets into the user's data; velmora-report printed them"

if [ -n "${CI:-}" ]; then
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get remove -y velmora
    [ ! -e /usr/bin/velmora ] || fail "/usr/bin/velmora is still there after removal"
fi
[ -f "$data/velmora.db" ] || fail "the user's data went with the package"
step "removed; the user's data is still there. All package checks passed."
