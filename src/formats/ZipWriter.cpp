// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ZipWriter.h"

#include <QSaveFile>

#include <zlib.h>

namespace {

// Writes the low 16 bits of v, lowest byte first, whatever the machine's byte order. Through
// put32, 0x04034b50 comes out as 50 4b 03 04.
void put16(QByteArray& out, quint32 v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

void put32(QByteArray& out, quint32 v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Raw deflate (no zlib header), as zip stores it.
QByteArray deflated(const QByteArray& in)
{
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can take all
    // the input; the buffer is then cut to what was produced.
    QByteArray out(qsizetype(deflateBound(&z, uLong(in.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int result = deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    // Empty means failure and nothing else, since even empty input deflates to a few bytes. add()
    // then stores the part instead.
    return result == Z_STREAM_END ? out : QByteArray();
}

// 1980-01-01 00:00 in MS-DOS form: a fixed time keeps the output the same for the same content.
constexpr quint32 dosTime = 0;
// Years since 1980 start at bit 9, the month at bit 5 and the day at bit 0, which gives 0 + 32 + 1
// = 33. Month and day count from 1, so zero would be no valid date.
constexpr quint32 dosDate = (0 << 9) | (1 << 5) | 1;

} // namespace

void ZipWriter::add(const QString& name, const QByteArray& bytes, bool stored)
{
    Part p;
    p.name = name.toUtf8();
    p.crc = quint32(
        crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
    p.size = quint32(bytes.size());
    p.stored = stored;
    if (!stored) {
        p.data = deflated(bytes);
        // Deflate that fails or gains nothing: store the bytes as they are.
        if (p.data.isEmpty() || p.data.size() >= bytes.size())
            p.stored = true;
    }
    if (p.stored)
        p.data = bytes;
    m_parts << p;
}

// Fills two buffers in one pass: out takes each local header with its data, directory the matching
// central entry. The directory and the end record follow the last part.
QByteArray ZipWriter::bytes() const
{
    QByteArray out, directory;
    for (const Part& p : m_parts) {
        // Taken before the header is written, because the directory entry must point at the
        // header. After a first part with an 8-byte name and 46 bytes of data, the second starts
        // at 30 + 8 + 46 = 84.
        const quint32 offset = quint32(out.size());
        const quint16 method = p.stored ? 0 : 8;
        const quint16 flags = 0x0800; // names in UTF-8
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, flags);
        put16(out, method);
        put16(out, dosTime);
        put16(out, dosDate);
        put32(out, p.crc);
        // Compressed size first, then the original size; for a stored part they are equal.
        put32(out, quint32(p.data.size()));
        put32(out, p.size);
        put16(out, quint32(p.name.size()));
        put16(out, 0);
        out += p.name;
        out += p.data;

        put32(directory, 0x02014b50);
        put16(directory, 20);
        put16(directory, 20);
        put16(directory, flags);
        put16(directory, method);
        put16(directory, dosTime);
        put16(directory, dosDate);
        put32(directory, p.crc);
        put32(directory, quint32(p.data.size()));
        put32(directory, p.size);
        put16(directory, quint32(p.name.size()));
        put16(directory, 0); // extra
        put16(directory, 0); // comment
        put16(directory, 0); // disk
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, offset);
        directory += p.name;
    }
    // Must be taken before the directory is appended, while out still ends where the directory
    // will begin.
    const quint32 directoryOffset = quint32(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    // The count goes in twice, for this disk and for the whole archive, which is a single disk
    // here.
    put16(out, quint32(m_parts.size()));
    put16(out, quint32(m_parts.size()));
    put32(out, quint32(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}

bool ZipWriter::save(const QString& path, QString* error) const
{
    const QByteArray data = bytes();
    QSaveFile file(path);
    // The order matters: commit() is reached only after a full write, and only then does QSaveFile
    // replace the target. On an earlier failure the existing file stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
