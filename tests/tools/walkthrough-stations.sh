#!/usr/bin/env bash
# Two stations score two classes of one exam at the same time into one PostgreSQL server, and a
# third prints the ranking list over both classes. Each station is an installation folder of its
# own whose Data/sunucu.ini names the server; the stations score with velmora-scan (the reading
# window's scanning session without the window) from pictures drawn by velmora-camera.
#
#   tests/tools/pg-test-server.sh tests/tools/walkthrough-stations.sh BUILD_DIR [OUT_DIR]
set -euo pipefail
build=$(cd "${1:?build folder, e.g. build/dev}" && pwd)
out=${2:-$(mktemp -d)}
seed=$(cd "$(dirname "$0")/../../data/seed" && pwd)
mkdir -p "$out"
: "${VELMORA_TEST_PG:?run under tests/tools/pg-test-server.sh}"
host=$(sed -n 's/.*host=\([^ ]*\).*/\1/p' <<<"$VELMORA_TEST_PG")
port=$(sed -n 's/.*port=\([^ ]*\).*/\1/p' <<<"$VELMORA_TEST_PG")
user=$(sed -n 's/.*user=\([^ ]*\).*/\1/p' <<<"$VELMORA_TEST_PG")
db=okul
export QT_QPA_PLATFORM=offscreen

psql -q "$VELMORA_TEST_PG dbname=postgres" -c "CREATE DATABASE $db TEMPLATE template0 ENCODING 'UTF8'"
for station in 1 2 3; do
    mkdir -p "$out/istasyon$station/Data"
    printf '[Sunucu]\nAdres=%s\nPort=%s\nVeritabani=%s\nKullanici=%s\n' "$host" "$port" "$db" "$user" \
        >"$out/istasyon$station/Data/sunucu.ini"
done
"$build/tools/velmora-makedb" --sunucu "$out/istasyon1/Data/sunucu.ini" "$seed"

# The school: one subject, one exam of 25 questions, classes 8/A and 8/B of 20 students each.
key=ABCDABCDDCBAADCBBCADACBDA
names=(AYŞE MEHMET ZEYNEP ÇAĞLAR ŞULE ÖMER GÜLŞEN İBRAHİM ÜMRAN ILGAZ ÖYKÜ DOĞAN ECE AĞAN IŞIL ÇİĞDEM ŞÜKRÜ İPEK GÖKHAN ÖZGE)
{
    echo "INSERT INTO Dersler (DersAdi) VALUES ('FEN BİLİMLERİ');"
    echo "INSERT INTO SnvTanim (SinavKd, SinavAdi, SinavTar, Ders, CevapA, MaxPuan, DY) VALUES"
    echo "  ('FEN-1', '1. DÖNEM ORTAK SINAV', '2026-12-14', 'FEN BİLİMLERİ', '$key', 100, 4);"
    for branch in A B; do
        for i in $(seq 1 20); do
            [ "$branch" = B ] && number=$((200 + i)) || number=$((100 + i))
            echo "INSERT INTO Ogrenci (Sinif, Sube, OgrNo, Ad, Soyad, Ders) VALUES ('8', '$branch', $number,"
            echo "  '${names[i - 1]}', 'ÖĞRENCİ $number', 'FEN BİLİMLERİ');"
        done
    done
} | psql -q "$VELMORA_TEST_PG dbname=$db"

# The sheets of each class, as a webcam sees them, with a different count of wrong answers.
for branch in A B; do
    mkdir -p "$out/kagit$branch"
    for i in $(seq 1 20); do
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

# The third station prints the ranking list of the exam over every class.
"$build/tools/velmora-report" --data "$out/istasyon3" --kind GNLListe --ders "FEN BİLİMLERİ" --sinav FEN-1 \
    -o "$out/siralama.pdf"
pdftotext -layout "$out/siralama.pdf" "$out/siralama.txt"
echo "ranking list: $out/siralama.pdf"
grep -c "8 / A\|8 / B" "$out/siralama.txt" >/dev/null
psql -q -A -t "$VELMORA_TEST_PG dbname=$db" \
    -c "SELECT Sube, count(*), count(DISTINCT OgrNo), sum(CASE WHEN Puan <> 0 THEN 1 ELSE 0 END) FROM SnvSonuc GROUP BY Sube ORDER BY Sube"
