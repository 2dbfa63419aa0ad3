// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultTextExport.h"

#include "data/DataModule.h"
#include "formats/Windows1254.h"

#include <QDir>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>

namespace ResultTextExport {

namespace {

// Letters a-z turned to upper case; every other character as it is.
QString asciiUpper(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    }
    return out;
}

QString fixed(const QString& text, int width)
{
    // leftJustified() only pads, so left() must cut first or a long name would push the later
    // columns along. At width 12, a 3-letter name gets nine spaces and a 15-letter one loses its
    // last three letters.
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

} // namespace

QByteArray toWindows1254(const QString& text)
{
    return Windows1254::encode(text);
}

QString keyLine(const QString& key)
{
    // The prefix is 25 + 1 + 2 + 10 = 38 characters, so the key starts in column 39. resultLine()
    // puts 12 + 12 + 1 + 1 + 2 + 10 characters ahead of the answers of a row with a booklet type,
    // so key and answers stand under each other. Change the widths in both or in neither.
    return QString(25, QLatin1Char(' ')) + QLatin1Char('A') + QStringLiteral("  ") +
           QStringLiteral("0000000000") + asciiUpper(key);
}

QString resultLine(const ResultLine& row)
{
    QString line = fixed(row.Ad, 12) + fixed(row.Soyad, 12);
    // An empty class still takes its one column, and a longer one is cut to its first character:
    // "10A" gives "1".
    line += row.Sinif.isEmpty() ? QStringLiteral(" ") : row.Sinif.left(1);
    line += row.KT.left(1); // nothing at all for a row never read
    line += QStringLiteral("  ");
    line += fixed(row.TcKimlik, 10);
    line += asciiUpper(row.Cevap);
    return line;
}

QString exportFolder()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\VelmoraTXT");
#else
    return QDir::home().filePath(QStringLiteral("VelmoraTXT"));
#endif
}

QString fileName(const QString& subject, const QString& examCode)
{
    QString name = subject + QLatin1Char('-') + examCode;
    for (QChar& c : name) {
        // The set is the one Windows forbids, applied on every platform so that an exam gets the
        // same name everywhere: "Fen/1" and "7" give "Fen_1-7.txt".
        if (QStringLiteral("\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    return name + QStringLiteral(".txt");
}

// Both queries run before the folder is touched, so a failed query leaves an earlier export as it
// was. ok turns true on the last step alone, and each early return has filled error.
Result write(DataModule& dm, const QString& subject, const QString& examCode, const QString& folder)
{
    Result result;
    QStringList lines;
    // The exam's keys from its own row: no screen's current exam decides them.
    QSqlQuery keys(QSqlDatabase::database(dm.connectionName(), false));
    keys.prepare(QStringLiteral("SELECT CevapA, CevapB, CevapC, CevapD FROM SnvTanim WHERE Ders = ? AND SinavKd = ?"));
    keys.addBindValue(subject);
    keys.addBindValue(examCode);
    if (!keys.exec()) {
        result.error = keys.lastError().text();
        return result;
    }
    if (keys.next()) {
        // Fields 0 to 3 are the keys A to D. An empty or null key gives no line, so an exam with
        // keys A and B starts with two lines, and a missing exam row gives none while the results
        // still follow.
        for (int field = 0; field < 4; ++field) {
            const QString key = keys.value(field).toString();
            if (!key.isEmpty())
                lines << keyLine(key);
        }
    }
    QSqlQuery q(QSqlDatabase::database(dm.connectionName(), false));
    // The column order here must match the field order of ResultLine, which is filled by position
    // below.
    q.prepare(QStringLiteral("SELECT Ad, Soyad, Sinif, KT, TcKimlik, Cevap FROM SnvSonuc "
                             "WHERE SinavKd = ? AND Ders = ? ORDER BY REF"));
    q.addBindValue(examCode);
    q.addBindValue(subject);
    if (!q.exec()) {
        result.error = q.lastError().text();
        return result;
    }
    while (q.next()) {
        lines << resultLine({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString(), q.value(4).toString(), q.value(5).toString()});
    }
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += toWindows1254(line) + "\r\n";

    const QDir dir(folder);
    const QString path = dir.filePath(fileName(subject, examCode));
    result.path = QDir::toNativeSeparators(path);
    // mkpath(".") makes the folder itself with its missing parents, and succeeds when it is there
    // already.
    if (!dir.mkpath(QStringLiteral("."))) {
        result.error = QStringLiteral("Klasör oluşturulamadı: ") + QDir::toNativeSeparators(folder);
        return result;
    }
    QSaveFile file(path);
    // QSaveFile writes to a temporary file that replaces the target in commit(). A failure in any
    // of the three steps therefore leaves an existing export whole.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        result.error = file.errorString() + QStringLiteral("\n") + result.path;
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace ResultTextExport
