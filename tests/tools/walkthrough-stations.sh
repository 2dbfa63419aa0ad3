#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Two stations score two classes of one exam at the same time into one PostgreSQL server, and a
# third prints the ranking list over both classes. Each station is an installation folder of its
# own whose Data/sunucu.ini names the server; the stations score pictures drawn by velmora-camera
# with velmora-scan (the reading window's scanning session without the window), or, with --gui,
# with the program itself: two copies of it, each under an Xvfb display of its own, driven by
# xdotool through the entry, the reading window, the subject, the exam, the picture folder and
# "TARAMAYI BAŞLAT"; screenshots of both are left in OUT_DIR.
#
#   tests/tools/pg-test-server.sh tests/tools/walkthrough-stations.sh BUILD_DIR [OUT_DIR] [--gui]
set -euo pipefail
build=$(cd "${1:?build folder, e.g. build/dev}" && pwd)
out=${2:-$(mktemp -d)}
gui=${3:-}
seed=$(cd "$(dirname "$0")/../../data/seed" && pwd)
mkdir -p "$out"
: "${VELMORA_TEST_PG:?run under tests/tools/pg-test-server.sh}"
host=$(sed -n 's/.*host=\([^ ]*\).*/\1/p' <<<"$VELMORA_TEST_PG")
port=$(sed -n 's/.*port=\([^ ]*\).*/\1/p' <<<"$VELMORA_TEST_PG")
user=$(sed -n 's/.*user=\([^ ]*\).*/\1/p' <<<"$VELMORA_TEST_PG")
db=okul
export QT_QPA_PLATFORM=offscreen
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT

psql -q "$VELMORA_TEST_PG dbname=postgres" -c "CREATE DATABASE $db TEMPLATE template0 ENCODING 'UTF8'"
for station in 1 2 3; do
    mkdir -p "$out/istasyon$station/Data"
    printf '[Sunucu]\nAdres=%s\nPort=%s\nVeritabani=%s\nKullanici=%s\n' "$host" "$port" "$db" "$user" \
        >"$out/istasyon$station/Data/sunucu.ini"
done
"$build/tools/velmora-makedb" --sunucu "$out/istasyon1/Data/sunucu.ini" "$seed"

# The school: one subject, one exam of 25 questions, classes 8/A and 8/B of 40 students each.
key=ABCDABCDDCBAADCBBCADACBDA
names=(AYŞE MEHMET ZEYNEP ÇAĞLAR ŞULE ÖMER GÜLŞEN İBRAHİM ÜMRAN ILGAZ ÖYKÜ DOĞAN ECE AĞAN IŞIL ÇİĞDEM ŞÜKRÜ İPEK GÖKHAN ÖZGE)
{
    echo "INSERT INTO Dersler (DersAdi) VALUES ('FEN BİLİMLERİ');"
    echo "INSERT INTO SnvTanim (SinavKd, SinavAdi, SinavTar, Ders, CevapA, MaxPuan, DY) VALUES"
    echo "  ('FEN-1', '1. DÖNEM ORTAK SINAV', '2026-12-14', 'FEN BİLİMLERİ', '$key', 100, 4);"
    for branch in A B; do
        for i in $(seq 1 40); do
            [ "$branch" = B ] && number=$((200 + i)) || number=$((100 + i))
            echo "INSERT INTO Ogrenci (Sinif, Sube, OgrNo, Ad, Soyad, Ders) VALUES ('8', '$branch', $number,"
            echo "  '${names[(i - 1) % 20]}', 'ÖĞRENCİ $number', 'FEN BİLİMLERİ');"
        done
    done
} | psql -q "$VELMORA_TEST_PG dbname=$db"

# The sheets of each class, as a webcam sees them, with a different count of wrong answers.
for branch in A B; do
    mkdir -p "$out/kagit$branch"
    for i in $(seq 1 40); do
        [ "$branch" = B ] && number=$((200 + i)) || number=$((100 + i))
        answers=$key
        for q in $(seq 0 $(( (number * 7) % 9 ))); do
            c=${answers:q*2:1}
            [ "$c" = A ] && w=B || w=A
            answers=${answers:0:q*2}$w${answers:q*2+1}
        done
        "$build/tools/velmora-camera" --form 25 --level mild --seed "$number" \
            --number "$(printf '%010d' "$number")" --booklet A --answers "$answers" \
            "$out/kagit$branch/$number.png" >/dev/null
    done
done

# One copy of the program on its own display, through the reading window to "TARAMAYI BAŞLAT",
# which asks for the picture folder.
drive() {
    local display=$1 station=$2
    cp -r "$build/bin/." "$out/istasyon$station/"
    rm -f "$out/istasyon$station/Data/velmora.db"
    Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
    (cd "$out/istasyon$station" && DISPLAY=$display QT_QPA_PLATFORM=xcb ./velmora >"$out/istasyon$station.log" 2>&1) &
    pids+=($!)
    sleep 4
    export DISPLAY=$display
    xdotool mousemove 675 375 click 1 && sleep 1                            # Giriş (no password set)
    xdotool mousemove 69 190 click 1 && sleep 2                             # OKUMA DEĞERLENDİRME
    xdotool mousemove 237 85 click 1 && sleep 0.5 && xdotool key Return && sleep 0.5   # the subject
    xdotool mousemove 237 133 click 1 && sleep 0.5 && xdotool key Return && sleep 0.5  # the exam
    xdotool mousemove 237 181 click 1 && sleep 0.5 && xdotool key Down Return && sleep 0.5 # Klasör
    xdotool mousemove 133 227 click 1 && sleep 2                            # TARAMAYI BAŞLAT
}

if [ "$gui" = --gui ]; then
    drive :81 1
    drive :82 2
    # Both folders are given at once: the two stations read their classes at the same time.
    DISPLAY=:81 xdotool type --delay 5 "$out/kagitA"
    DISPLAY=:82 xdotool type --delay 5 "$out/kagitB"
    DISPLAY=:81 xdotool key Return
    DISPLAY=:82 xdotool key Return
    sleep 20 # both read their folders; each ends with its summary message
    DISPLAY=:81 import -window root "$out/istasyon1.png"
    DISPLAY=:82 import -window root "$out/istasyon2.png"
else
# Both stations at once.
"$build/bin/velmora-scan" --data "$out/istasyon1/Data" --ders "FEN BİLİMLERİ" --sinav FEN-1 "$out/kagitA" \
    >"$out/istasyon1.txt" &
first=$!
"$build/bin/velmora-scan" --data "$out/istasyon2/Data" --ders "FEN BİLİMLERİ" --sinav FEN-1 "$out/kagitB" \
    >"$out/istasyon2.txt" &
second=$!
wait $first
wait $second
tail -n 2 "$out/istasyon1.txt" "$out/istasyon2.txt"
fi

# The third station prints the ranking list of the exam over every class.
"$build/tools/velmora-report" --data "$out/istasyon3" --kind GNLListe --ders "FEN BİLİMLERİ" --sinav FEN-1 \
    -o "$out/siralama.pdf"
pdftotext -layout "$out/siralama.pdf" "$out/siralama.txt"
echo "ranking list: $out/siralama.pdf"
grep -c "8 / A\|8 / B" "$out/siralama.txt" >/dev/null
psql -q -A -t "$VELMORA_TEST_PG dbname=$db" \
    -c "SELECT Sube, count(*), count(DISTINCT OgrNo), sum(CASE WHEN Puan <> 0 THEN 1 ELSE 0 END) FROM SnvSonuc GROUP BY Sube ORDER BY Sube"
