// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ZipArchive.h"

#include <QFile>

#include <zlib.h>

namespace {

// Zip stores numbers lowest byte first, so the bytes 50 4b read as 0x4b50. The quint8 casts keep a
// byte of 0x80 or more from sign-extending over the upper half. No bounds are tested here: the
// caller must know that at + 1 lies inside b.
quint16 u16(const QByteArray& b, qint64 at)
{
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

quint32 u32(const QByteArray& b, qint64 at)
{
    return quint32(u16(b, at)) | quint32(u16(b, at + 2)) << 16;
}

quint64 u64(const QByteArray& b, qint64 at)
{
    return quint64(u32(b, at)) | quint64(u32(b, at + 4)) << 32;
}

constexpr quint32 endOfDirectory = 0x06054b50;
constexpr quint32 directoryEntry = 0x02014b50;
constexpr quint32 localHeader = 0x04034b50;
constexpr quint32 zip64Locator = 0x07064b50;
constexpr quint32 zip64End = 0x06064b50;

} // namespace

ZipArchive::ZipArchive(const QString& path)
    : m_path(path)
{
}

// Loads the whole file and indexes its central directory in m_entries; the parts themselves stay
// compressed until read() asks for one. It has to run before contains() and read(), which look
// names up in that index.
bool ZipArchive::open()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > fileLimit)
        return false;
    m_file = file.readAll();
    const qint64 size = m_file.size();
    // An end record without a comment takes 22 bytes. The test also keeps the scan's starting
    // point, size - 22, from being negative.
    if (size < 22)
        return false;
    // The end record lies within the last 64 KiB (its comment) plus its own 22 bytes.
    qint64 end = -1;
    // The scan runs backwards, so the signature nearest the end of the file wins. In a file of 100
    // bytes it tries offsets 78 down to 0.
    for (qint64 at = size - 22; at >= 0 && at >= size - 22 - 65535; --at) {
        if (u32(m_file, at) == endOfDirectory) {
            end = at;
            break;
        }
    }
    if (end < 0)
        return false;
    quint64 count = u16(m_file, end + 10);
    quint64 directory = u32(m_file, end + 16);
    // A field filled with ones means that the real value did not fit and stands in the zip64 end
    // record. A locator of 20 bytes directly before the end record gives that record's offset in
    // its bytes 8 to 15. Without a locator the values are taken as they are.
    if ((count == 0xffff || directory == 0xffffffff) && end >= 20 && u32(m_file, end - 20) == zip64Locator) {
        const quint64 record = u64(m_file, end - 20 + 8);
        if (record + 56 > quint64(size) || u32(m_file, qint64(record)) != zip64End)
            return false;
        count = u64(m_file, qint64(record) + 32);
        directory = u64(m_file, qint64(record) + 48);
    }
    qint64 at = qint64(directory);
    // The count is only a claim: each turn first checks that a fixed header of 46 bytes fits and
    // carries its signature, so a count beyond the real entries ends in false.
    for (quint64 i = 0; i < count; ++i) {
        if (at < 0 || at + 46 > size || u32(m_file, at) != directoryEntry)
            return false;
        Entry e;
        e.flags = u16(m_file, at + 8);
        e.method = u16(m_file, at + 10);
        e.crc = u32(m_file, at + 16);
        e.compressedSize = u32(m_file, at + 20);
        e.size = u32(m_file, at + 24);
        const int nameLength = u16(m_file, at + 28);
        const int extraLength = u16(m_file, at + 30);
        const int commentLength = u16(m_file, at + 32);
        e.localOffset = u32(m_file, at + 42);
        if (at + 46 + nameLength + extraLength + commentLength > size)
            return false;
        const QString name = QString::fromUtf8(m_file.mid(at + 46, nameLength));
        // Sizes and offsets too large for their fields stand in the zip64 extra field, in order.
        qint64 extra = at + 46 + nameLength;
        const qint64 extraEnd = extra + extraLength;
        // The extra field is a chain of blocks, each a 2-byte id, a 2-byte length and the payload.
        // Blocks with other ids are skipped by their length.
        while (extra + 4 <= extraEnd) {
            const quint16 id = u16(m_file, extra);
            const quint16 length = u16(m_file, extra + 2);
            if (id == 0x0001) {
                qint64 field = extra + 4;
                // Only values whose header field is filled with ones are present, so field moves
                // on only after one is taken. If just localOffset is marked, its value is the
                // first 8 bytes of the payload.
                for (quint64* value : {&e.size, &e.compressedSize, &e.localOffset}) {
                    if (*value == 0xffffffff && field + 8 <= extra + 4 + length) {
                        *value = u64(m_file, field);
                        field += 8;
                    }
                }
            }
            extra += 4 + length;
        }
        // Lower-cased here and in both lookups, so names match whatever their case. Of two names
        // that differ only in case, the later entry replaces the earlier.
        m_entries.insert(name.toLower(), e);
        at += 46 + nameLength + extraLength + commentLength;
    }
    return true;
}

bool ZipArchive::contains(const QString& name) const
{
    return m_entries.contains(name.toLower());
}

// Leaves bytes empty on every status but Ok. Each successful read counts towards totalLimit, also
// when the same part is read again.
ZipArchive::Status ZipArchive::read(const QString& name, QByteArray& bytes)
{
    bytes.clear();
    const auto found = m_entries.constFind(name.toLower());
    if (found == m_entries.constEnd())
        return Status::Missing;
    const Entry& e = *found;
    if (e.flags & 1)
        return Status::Encrypted;
    const qint64 size = m_file.size();
    const qint64 local = qint64(e.localOffset);
    if (local < 0 || local + 30 > size || u32(m_file, local) != localHeader)
        return Status::Damaged;
    // The local header has its own name and extra lengths, which may differ from those in the
    // directory, so the start of the data is worked out from it. A name of 10 bytes and no extra
    // field put the data at local + 40.
    const qint64 data = local + 30 + u16(m_file, local + 26) + u16(m_file, local + 28);
    if (e.compressedSize > quint64(size) || data + qint64(e.compressedSize) > size)
        return Status::Damaged;
    const auto* input = reinterpret_cast<const Bytef*>(m_file.constData() + data);

    if (e.method == 0) { // stored
        if (qint64(e.compressedSize) > partLimit || m_expanded + qint64(e.compressedSize) > totalLimit)
            return Status::TooLarge;
        bytes = m_file.mid(data, qint64(e.compressedSize));
    } else if (e.method == 8) { // deflated
        z_stream z{};
        // Negative window bits select raw deflate: zip data has no zlib header or trailer.
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            return Status::Damaged;
        z.next_in = const_cast<Bytef*>(input);
        z.avail_in = uInt(e.compressedSize);
        // The sizes in the header are only claims; the limit holds for what actually comes out.
        char chunk[64 * 1024];
        int result = Z_OK;
        while (result != Z_STREAM_END) {
            z.next_out = reinterpret_cast<Bytef*>(chunk);
            z.avail_out = sizeof chunk;
            result = inflate(&z, Z_NO_FLUSH);
            if (result != Z_OK && result != Z_STREAM_END) {
                inflateEnd(&z);
                bytes.clear();
                return Status::Damaged;
            }
            const qint64 got = qint64(sizeof chunk - z.avail_out);
            if (got == 0 && result != Z_STREAM_END) { // no progress: the data ended early
                inflateEnd(&z);
                bytes.clear();
                return Status::Damaged;
            }
            // Tested before the chunk is appended, so bytes never grows past partLimit: with
            // exactly 64 MiB collected, one more byte gives TooLarge.
            if (bytes.size() + got > partLimit || m_expanded + bytes.size() + got > totalLimit) {
                inflateEnd(&z);
                bytes.clear();
                return Status::TooLarge;
            }
            bytes.append(chunk, got);
        }
        inflateEnd(&z);
    } else {
        return Status::Damaged;
    }
    // The checksum covers the uncompressed content, so one test serves both methods.
    if (quint32(crc32(0L, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size()))) != e.crc) {
        bytes.clear();
        return Status::Damaged;
    }
    // Added only once the checksum matches; a part that fails uses up none of the total.
    m_expanded += bytes.size();
    return Status::Ok;
}
