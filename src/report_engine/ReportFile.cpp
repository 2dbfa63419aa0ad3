// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportFile.h"

#include "PreviewTexts.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QSaveFile>

#include <cmath>

namespace report {

namespace {

// Converts a filled report to bytes and back, and wraps those bytes in a header that lets a reader
// tell a foreign, newer or damaged file apart. Saving runs encodeBody, then toBytes, which puts
// signature, version, length and hash in front, then an atomic file write. Opening runs the other
// way: fromBytes checks the header and hash before decodeBody parses anything through BodyReader.
// The stream carries no field names, so the write and read functions must handle the same fields
// in the same order and widths; a change to one needs the same change in the other.
const QByteArray kSignature("\x89VRP\r\n\x1a\n", 8);
constexpr int kHashSize = 32;
// 8 + 4 + 8 + 32 = 52 bytes, with the hash starting at offset 20; fromBytes relies on both
// numbers.
constexpr int kHeaderSize = 8 + 4 + 8 + kHashSize;
// Pinned so that the encoding of the streamed types does not depend on the Qt version the program
// runs with.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;
// Anything beyond these is not a report this program wrote.
constexpr double kMaxLength = 1e6; // tenths of a millimetre: a hundred metres
constexpr double kMaxPage = 20000; // two metres: no paper is longer
constexpr int kMaxRotation = 360;

enum ValueTag : quint8 { Invalid, Bool, Integer, Real, Text, Date, DateTime, Null };

void writeColor(QDataStream& s, const QColor& c)
{
    // Validity has its own byte because an invalid colour also yields an rgba value and would
    // otherwise come back as a real colour.
    s << quint8(c.isValid()) << quint32(c.rgba());
}

// Writes a one-byte tag and then a payload whose form the tag decides. BodyReader::value switches
// on the same tags, so their numbers are part of the file format and must not be reordered.
void writeValue(QDataStream& s, const QVariant& v)
{
    // Tested before isNull, since an invalid variant also reports itself as null and the two have
    // separate tags.
    if (!v.isValid()) {
        s << quint8(Invalid);
        return;
    }
    if (v.isNull()) {
        s << quint8(Null);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        s << quint8(Bool) << v.toBool();
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // All four integer types are widened to 64 bits, matching the single qint64 the reader
        // takes for this tag.
        s << quint8(Integer) << v.toLongLong();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        s << quint8(Real) << v.toDouble();
        break;
    case QMetaType::QDate:
        s << quint8(Date) << v.toDate().toJulianDay();
        break;
    case QMetaType::QDateTime:
        s << quint8(DateTime) << v.toDateTime().toString(Qt::ISODateWithMs);
        break;
    default:
        // Any other type is kept only as its text form and is read back as a string.
        s << quint8(Text) << v.toString();
    }
}

void writePrimitive(QDataStream& s, const Primitive& p)
{
    s << quint8(p.kind) << p.rect.x() << p.rect.y() << p.rect.width() << p.rect.height() << p.object
      << quint32(p.lines.size());
    for (const QString& line : p.lines)
        s << line;
    writeValue(s, p.value);
    s << qint32(p.decimals) << p.font.toString() << p.lineHeight << quint32(p.align) << qint32(p.rotation);
    writeColor(s, p.color);
    writeColor(s, p.background);
    s << qint32(p.frameSides);
    writeColor(s, p.frameColor);
    s << p.frameWidth << qint32(p.image) << quint8(p.scale) << p.center;
}

// Reads the body defensively: every count is checked against the bytes left before anything is
// allocated for it, every number against what a page can hold.
class BodyReader {
public:
    explicit BodyReader(QDataStream& s)
        : m_s(s)
    {
    }

    // Failure is sticky: nothing sets m_ok back to true, so callers may read several fields in a
    // row and check once afterwards.
    bool ok() const { return m_ok && m_s.status() == QDataStream::Ok; }

    template <typename T> T take()
    {
        // Value-initialised, so a read that fails yields zero or an empty value rather than an
        // undefined one.
        T v{};
        m_s >> v;
        if (m_s.status() != QDataStream::Ok)
            m_ok = false;
        return v;
    }
    // A count of things of at least `minSize` bytes each.
    int count(int minSize)
    {
        const quint32 n = take<quint32>();
        // The product is formed in 64 bits so that a huge count can't wrap round to a small one.
        // With 8 bytes left and a minimum of 4, a count of 2 passes and 3 is refused.
        if (!ok() || qint64(n) * minSize > m_s.device()->bytesAvailable()) {
            m_ok = false;
            return 0;
        }
        return int(n);
    }
    double length(double min = -kMaxLength)
    {
        const double v = take<double>();
        // The finiteness test is needed because NaN compares false with both limits and would slip
        // past them.
        if (!std::isfinite(v) || v < min || v > kMaxLength)
            m_ok = false;
        return ok() ? v : 0;
    }
    QColor color()
    {
        // Both parts are read even for an invalid colour, so that the stream stays in step with
        // writeColor.
        const bool valid = take<quint8>() != 0;
        const quint32 rgba = take<quint32>();
        return valid ? QColor::fromRgba(rgba) : QColor();
    }
    QVariant value()
    {
        switch (take<quint8>()) {
        case Invalid:
            return {};
        case Null:
            // The null's original type was not written, so every null comes back as a null string.
            return QVariant(QMetaType::fromType<QString>());
        case Bool:
            return take<bool>();
        case Integer:
            return take<qint64>();
        case Real:
            return take<double>();
        case Text:
            return take<QString>();
        case Date:
            return QDate::fromJulianDay(take<qint64>());
        case DateTime:
            return QDateTime::fromString(take<QString>(), Qt::ISODateWithMs);
        default:
            // An unknown tag says nothing about the length of its payload, so reading can't go on
            // after it.
            m_ok = false;
            return {};
        }
    }
    void fail() { m_ok = false; }

private:
    QDataStream& m_s;
    bool m_ok = true;
};

bool readPrimitive(BodyReader& r, int imageCount, Primitive* out)
{
    Primitive p;
    const quint8 kind = r.take<quint8>();
    if (kind > quint8(Primitive::Kind::Image))
        return false;
    p.kind = Primitive::Kind(kind);
    // Four separate variables fix the reading order; as arguments of the QRectF constructor the
    // calls could run in any order.
    const double x = r.length(), y = r.length(), w = r.length(0), h = r.length(0);
    p.rect = QRectF(x, y, w, h);
    p.object = r.take<QString>();
    // Four bytes is the length prefix that even an empty string takes up.
    for (int i = 0, n = r.count(4); i < n && r.ok(); ++i)
        p.lines << r.take<QString>();
    p.value = r.value();
    p.decimals = r.take<qint32>();
    const QString font = r.take<QString>();
    if (r.ok() && !p.font.fromString(font))
        return false;
    // Both sizes are tested because a font has only one of them set and reports -1 for the other.
    if (p.font.pointSizeF() > 1000 || p.font.pixelSize() > 1000)
        return false;
    p.lineHeight = r.length(0);
    // Bits above the low 16 are dropped instead of refused, and frameSides below is likewise cut
    // to its low four bits.
    p.align = Qt::Alignment(int(r.take<quint32>() & 0xffff));
    p.rotation = r.take<qint32>();
    if (p.rotation < -kMaxRotation || p.rotation > kMaxRotation || p.decimals < -1 || p.decimals > 20)
        return false;
    p.color = r.color();
    p.background = r.color();
    p.frameSides = r.take<qint32>() & 15;
    p.frameColor = r.color();
    p.frameWidth = r.length(0);
    p.image = r.take<qint32>();
    // -1 means no picture. The upper bound is known here because decodeBody has read the pictures
    // before the first page.
    if (p.image < -1 || p.image >= imageCount)
        return false;
    const quint8 scale = r.take<quint8>();
    if (scale > quint8(PictureScale::None))
        return false;
    p.scale = PictureScale(scale);
    p.center = r.take<bool>();
    *out = std::move(p);
    return r.ok();
}

ReportFile::Result failure(ReportFile::Status status, const QString& message)
{
    return {status, message};
}

} // namespace

// Writes each list as a 32-bit count followed by its entries: pictures, title, pages with their
// items, runs, errors, outline. decodeBody passes a minimum entry size for each of these counts,
// so removing a field here may mean lowering that number too.
QByteArray ReportFile::encodeBody(const ReportDocument& doc)
{
    QByteArray body;
    QDataStream s(&body, QIODevice::WriteOnly);
    s.setVersion(kStreamVersion);
    // Pictures first: a primitive's picture index is checked against them while reading.
    s << quint32(doc.images.size());
    for (const QImage& image : doc.images) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        s << png;
    }
    s << doc.title << quint32(doc.pages.size());
    for (const DocPage& page : doc.pages) {
        s << page.size.width() << page.size.height() << quint32(page.items.size());
        for (const Primitive& p : page.items)
            writePrimitive(s, p);
    }
    s << quint32(doc.runs.size());
    for (const BandRun& run : doc.runs)
        s << quint8(run.kind) << run.band << qint32(run.row) << qint32(run.page) << run.top << run.height
          << qint32(run.firstItem) << qint32(run.itemCount);
    s << quint32(doc.errors.size());
    for (const ReportError& e : doc.errors)
        s << e.object << e.message;
    s << quint32(doc.outline.size());
    for (const OutlineEntry& e : doc.outline)
        s << e.text << qint32(e.level) << qint32(e.page) << e.top;
    return body;
}

// Parses into a local document and hands it over only when the whole body has proved valid, so the
// caller's document is untouched on failure. Every loop also stops once the reader has failed, and
// the check at the end turns that into a refusal.
bool ReportFile::decodeBody(const QByteArray& body, ReportDocument* out)
{
    QDataStream s(body);
    s.setVersion(kStreamVersion);
    BodyReader r(s);
    ReportDocument doc;
    for (int i = 0, n = r.count(4); i < n && r.ok(); ++i) {
        const QByteArray png = r.take<QByteArray>();
        QImage image;
        if (!r.ok() || !image.loadFromData(png, "PNG"))
            return false;
        doc.images << image;
    }
    doc.title = r.take<QString>();
    // A page takes at least 20 bytes: two doubles of 8 and an item count of 4.
    for (int i = 0, n = r.count(20); i < n && r.ok(); ++i) {
        DocPage page;
        const double w = r.length(1), h = r.length(1);
        if (w > kMaxPage || h > kMaxPage)
            return false;
        page.size = QSizeF(w, h);
        // A lower bound, not the exact size: the fields up to the alignment already take 62 bytes
        // when all strings are empty and there is no value.
        for (int j = 0, items = r.count(60); j < items && r.ok(); ++j) {
            Primitive p;
            if (!readPrimitive(r, int(doc.images.size()), &p))
                return false;
            page.items << std::move(p);
        }
        doc.pages << std::move(page);
    }
    for (int i = 0, n = r.count(30); i < n && r.ok(); ++i) {
        BandRun run;
        const quint8 kind = r.take<quint8>();
        run.band = r.take<QString>();
        run.row = r.take<qint32>();
        run.page = r.take<qint32>();
        run.top = r.length();
        run.height = r.length(0);
        run.firstItem = r.take<qint32>();
        run.itemCount = r.take<qint32>();
        // The page is checked before it is used as an index further along the condition. The item
        // range is added in 64 bits; on a page of 10 items, first 8 with count 2 passes and count
        // 3 is refused.
        if (kind > quint8(BandKind::ReportSummary) || run.page < 0 || run.page >= doc.pages.size() ||
            run.firstItem < 0 || run.itemCount < 0 ||
            qint64(run.firstItem) + run.itemCount > doc.pages[run.page].items.size())
            return false;
        run.kind = BandKind(kind);
        doc.runs << run;
    }
    for (int i = 0, n = r.count(8); i < n && r.ok(); ++i) {
        ReportError e;
        e.object = r.take<QString>();
        e.message = r.take<QString>();
        doc.errors << e;
    }
    for (int i = 0, n = r.count(20); i < n && r.ok(); ++i) {
        OutlineEntry e;
        e.text = r.take<QString>();
        e.level = r.take<qint32>();
        e.page = r.take<qint32>();
        e.top = r.length();
        if (e.level < 0 || e.level > 100 || e.page < 0 || e.page >= doc.pages.size())
            return false;
        doc.outline << e;
    }
    // Bytes left over after the outline also count as damage.
    if (!r.ok() || !s.atEnd())
        return false;
    *out = std::move(doc);
    return true;
}

// The length and hash cover the body alone, which is why it is encoded first and appended last.
QByteArray ReportFile::toBytes(const ReportDocument& doc)
{
    const QByteArray body = encodeBody(doc);
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.writeRawData(kSignature.constData(), int(kSignature.size()));
    s << formatVersion << quint64(body.size());
    const QByteArray hash = QCryptographicHash::hash(body, QCryptographicHash::Sha256);
    s.writeRawData(hash.constData(), int(hash.size()));
    return bytes + body;
}

ReportFile::Result ReportFile::fromBytes(const QByteArray& bytes, ReportDocument* doc)
{
    if (!bytes.startsWith(kSignature))
        return failure(Status::NotAReport, PreviewTexts::notAReportFile());
    // Comes after the signature test, so a file cut off inside the header is reported as damaged
    // rather than as something else.
    if (bytes.size() < kHeaderSize)
        return failure(Status::Damaged, PreviewTexts::damagedReportFile());
    // The 12 bytes are the version (4) and the length (8) that follow the signature.
    QDataStream s(bytes.mid(kSignature.size(), 12));
    quint32 version = 0;
    quint64 length = 0;
    s >> version >> length;
    // Decided before length, hash and body are looked at, so the user hears of a newer version
    // rather than of damage.
    if (version > formatVersion)
        return failure(Status::NewerVersion, PreviewTexts::newerReportFile().arg(version));
    const QByteArray body = bytes.mid(kHeaderSize);
    // Runs from the cheapest test to the dearest; decodeBody is reached only when the length and
    // hash match.
    if (version == 0 || length != quint64(body.size()) ||
        QCryptographicHash::hash(body, QCryptographicHash::Sha256) != bytes.mid(20, kHashSize) ||
        !decodeBody(body, doc))
        return failure(Status::Damaged, PreviewTexts::damagedReportFile());
    return {};
}

ReportFile::Result ReportFile::save(const ReportDocument& doc, const QString& path)
{
    const QByteArray bytes = toBytes(doc);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failed save
    // leaves an existing file as it was. The save counts as done only once commit succeeds.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return failure(Status::Unreadable, PreviewTexts::reportFileNotSaved().arg(path, file.errorString()));
    return {};
}

ReportFile::Result ReportFile::open(const QString& path, ReportDocument* doc)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(Status::Unreadable, PreviewTexts::reportFileNotOpened().arg(path, file.errorString()));
    return fromBytes(file.readAll(), doc);
}

} // namespace report
