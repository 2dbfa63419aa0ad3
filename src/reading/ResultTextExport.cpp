#include "reading/ResultTextExport.h"

#include "data/DataModule.h"

#include <QDir>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <array>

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
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

// Windows-1254 bytes 0x80..0x9F (0 where the code page has no character). Source: the code page's
// published mapping table.
constexpr std::array<char16_t, 32> high{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0,      0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178,
};

// Where Windows-1254 differs from Latin-1 in 0xA0..0xFF: the Turkish letters.
char turkishByte(char16_t c)
{
    switch (c) {
    case 0x011E:
        return char(0xD0); // Ğ
    case 0x0130:
        return char(0xDD); // İ
    case 0x015E:
        return char(0xDE); // Ş
    case 0x011F:
        return char(0xF0); // ğ
    case 0x0131:
        return char(0xFD); // ı
    case 0x015F:
        return char(0xFE); // ş
    default:
        return 0;
    }
}

} // namespace

QByteArray toWindows1254(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c < 0x80) {
            out += char(c);
        } else if (const char t = turkishByte(c)) {
            out += t;
        } else if (c >= 0xA0 && c <= 0xFF && c != 0xD0 && c != 0xDD && c != 0xDE && c != 0xF0 && c != 0xFD &&
                   c != 0xFE) {
            out += char(c);
        } else {
            const auto it = std::find(high.begin(), high.end(), c);
            out += it != high.end() && c != 0 ? char(0x80 + (it - high.begin())) : '?';
        }
    }
    return out;
}

QString keyLine(const QString& key)
{
    return QString(25, QLatin1Char(' ')) + QLatin1Char('A') + QStringLiteral("  ") +
           QStringLiteral("0000000000") + asciiUpper(key);
}

QString resultLine(const ResultLine& row)
{
    QString line = fixed(row.Ad, 12) + fixed(row.Soyad, 12);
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
        if (QStringLiteral("\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    return name + QStringLiteral(".txt");
}

Result write(DataModule& dm, const QString& subject, const QString& examCode, const QString& folder)
{
    Result result;
    QStringList lines;
    const DataTable* exam = dm.TSnvTanim;
    for (const char16_t* field : {u"CevapA", u"CevapB", u"CevapC", u"CevapD"}) {
        const QString key = exam->isOpen() && exam->recNo() >= 0 ? exam->text(field) : QString();
        if (!key.isEmpty())
            lines << keyLine(key);
    }
    QSqlQuery q(QSqlDatabase::database(dm.connectionName(), false));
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
    if (!dir.mkpath(QStringLiteral("."))) {
        result.error = QStringLiteral("Klasör oluşturulamadı: ") + QDir::toNativeSeparators(folder);
        return result;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        result.error = file.errorString() + QStringLiteral("\n") + result.path;
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace ResultTextExport
