// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CompoundFile.h"

#include <QtEndian>

#include <algorithm>

namespace {

const QByteArray signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr qsizetype headerSize = 512;
constexpr qsizetype headerTableEntries = 109; // table sector numbers kept in the header itself
constexpr qsizetype entrySize = 128;
constexpr quint8 streamEntry = 2;
constexpr quint8 rootEntry = 5;

} // namespace

CompoundFile::CompoundFile(const QByteArray& bytes)
    : m_bytes(bytes)
{
}

quint32 CompoundFile::word(qsizetype at) const
{
    return qFromLittleEndian<quint32>(m_bytes.constData() + at);
}

CompoundFile::Status CompoundFile::open()
{
    if (!m_bytes.startsWith(signature))
        return Status::NotCompoundFile;
    if (m_bytes.size() < headerSize || m_bytes.size() > maxFileSize)
        return Status::Damaged;
    const uchar* header = reinterpret_cast<const uchar*>(m_bytes.constData());
    if (qFromLittleEndian<quint16>(header + 28) != 0xFFFE)
        return Status::Damaged;
    m_majorVersion = qFromLittleEndian<quint16>(header + 26);
    const int sectorShift = qFromLittleEndian<quint16>(header + 30);
    const int miniShift = qFromLittleEndian<quint16>(header + 32);
    if ((sectorShift != 9 && sectorShift != 12) || miniShift != 6)
        return Status::Damaged;
    m_sectorSize = qsizetype(1) << sectorShift;
    m_miniSectorSize = qsizetype(1) << miniShift;
    if (m_bytes.size() <= m_sectorSize)
        return Status::Damaged; // the header fills the first sector; nothing follows
    // The last sector may be cut short by writers that do not pad it; it reads as far as it goes.
    m_sectorCount = (m_bytes.size() - m_sectorSize + m_sectorSize - 1) / m_sectorSize;
    m_firstDirectorySector = word(48);
    m_miniCutoff = word(56);
    m_firstMiniFatSector = word(60);
    if (!readAllocationTable() || !readDirectory())
        return Status::Damaged;
    return Status::Ok;
}

bool CompoundFile::sectorSpan(quint32 sector, qsizetype& offset, qsizetype& length) const
{
    if (sector > lastRegularSector || qint64(sector) >= m_sectorCount)
        return false;
    offset = (qsizetype(sector) + 1) * m_sectorSize;
    length = qMin(m_sectorSize, m_bytes.size() - offset);
    return length > 0;
}

bool CompoundFile::readAllocationTable()
{
    const quint32 tableSectors = word(44);
    if (qint64(tableSectors) > m_sectorCount)
        return false;
    QList<quint32> sectors;
    sectors.reserve(tableSectors);
    for (qsizetype i = 0; i < headerTableEntries && sectors.size() < qsizetype(tableSectors); ++i)
        sectors << word(76 + 4 * i);
    // Further table sector numbers are listed in a chain of their own, the last word of each of its
    // sectors naming the next one.
    quint32 next = word(68);
    const qsizetype perSector = m_sectorSize / 4 - 1;
    qint64 steps = 0;
    while (sectors.size() < qsizetype(tableSectors)) {
        qsizetype offset = 0;
        qsizetype length = 0;
        if (++steps > m_sectorCount || !sectorSpan(next, offset, length) || length < m_sectorSize)
            return false;
        for (qsizetype i = 0; i < perSector && sectors.size() < qsizetype(tableSectors); ++i)
            sectors << word(offset + 4 * i);
        next = word(offset + 4 * perSector);
    }
    m_fat.reserve(sectors.size() * (m_sectorSize / 4));
    for (const quint32 sector : sectors) {
        qsizetype offset = 0;
        qsizetype length = 0;
        if (!sectorSpan(sector, offset, length))
            return false;
        for (qsizetype i = 0; i + 4 <= length; i += 4)
            m_fat << word(offset + i);
    }
    return true;
}

bool CompoundFile::chain(const QList<quint32>& table, quint32 start, qint64 limit,
                         QList<quint32>& sectors) const
{
    sectors.clear();
    // A chain visits each sector at most once, so one longer than the table has looped.
    const qint64 longest = qMin<qint64>(limit, table.size());
    for (quint32 sector = start; sector != endOfChain; sector = table.at(sector)) {
        if (sector >= quint32(table.size()) || sectors.size() >= longest)
            return false;
        sectors << sector;
    }
    return true;
}

bool CompoundFile::readChain(quint32 start, quint64 size, QByteArray& out) const
{
    out.clear();
    if (size == 0)
        return true;
    if (size > quint64(m_bytes.size()))
        return false; // a stream cannot hold more than the file
    QList<quint32> sectors;
    const qint64 needed = qint64((size + quint64(m_sectorSize) - 1) / quint64(m_sectorSize));
    if (!chain(m_fat, start, m_sectorCount, sectors) || sectors.size() < needed)
        return false;
    out.reserve(qsizetype(size));
    for (qint64 i = 0; i < needed; ++i) {
        qsizetype offset = 0;
        qsizetype length = 0;
        if (!sectorSpan(sectors.at(i), offset, length))
            return false;
        const qsizetype take = qMin<qsizetype>(length, qsizetype(size) - out.size());
        if (take < m_sectorSize && out.size() + take < qsizetype(size))
            return false; // a short sector in the middle of a stream
        out.append(m_bytes.constData() + offset, take);
    }
    return out.size() == qsizetype(size);
}

bool CompoundFile::readDirectory()
{
    QList<quint32> sectors;
    if (!chain(m_fat, m_firstDirectorySector, m_sectorCount, sectors) || sectors.isEmpty())
        return false;
    for (const quint32 sector : sectors) {
        qsizetype offset = 0;
        qsizetype length = 0;
        if (!sectorSpan(sector, offset, length))
            return false;
        for (qsizetype at = offset; at + entrySize <= offset + length; at += entrySize) {
            const uchar* raw = reinterpret_cast<const uchar*>(m_bytes.constData() + at);
            Entry entry;
            const int nameBytes = qFromLittleEndian<quint16>(raw + 64);
            if (nameBytes >= 2 && nameBytes <= 64 && nameBytes % 2 == 0) {
                entry.name.resize(nameBytes / 2 - 1);
                for (int i = 0; i < nameBytes / 2 - 1; ++i)
                    entry.name[i] = QChar(qFromLittleEndian<quint16>(raw + 2 * i));
            }
            entry.type = raw[66];
            entry.start = qFromLittleEndian<quint32>(raw + 116);
            entry.size = qFromLittleEndian<quint64>(raw + 120);
            if (m_majorVersion < 4)
                entry.size &= 0xFFFFFFFFu; // older writers leave the upper half undefined
            m_entries << entry;
        }
    }
    return !m_entries.isEmpty() && m_entries.first().type == rootEntry;
}

bool CompoundFile::readMiniStream()
{
    if (m_miniRead)
        return m_miniOk;
    m_miniRead = true;
    const Entry& root = m_entries.first();
    if (!readChain(root.start, root.size, m_miniStream))
        return false;
    QList<quint32> sectors;
    if (!chain(m_fat, m_firstMiniFatSector, m_sectorCount, sectors))
        return false;
    for (const quint32 sector : sectors) {
        qsizetype offset = 0;
        qsizetype length = 0;
        if (!sectorSpan(sector, offset, length))
            return false;
        for (qsizetype i = 0; i + 4 <= length; i += 4)
            m_miniFat << word(offset + i);
    }
    m_miniOk = true;
    return true;
}

bool CompoundFile::readMiniChain(quint32 start, quint64 size, QByteArray& out)
{
    out.clear();
    if (size == 0)
        return true;
    if (!readMiniStream() || size > quint64(m_miniStream.size()))
        return false;
    QList<quint32> sectors;
    const qint64 needed = qint64((size + quint64(m_miniSectorSize) - 1) / quint64(m_miniSectorSize));
    if (!chain(m_miniFat, start, m_miniStream.size() / m_miniSectorSize + 1, sectors) ||
        sectors.size() < needed)
        return false;
    out.reserve(qsizetype(size));
    for (qint64 i = 0; i < needed; ++i) {
        const qsizetype offset = qsizetype(sectors.at(i)) * m_miniSectorSize;
        if (offset >= m_miniStream.size())
            return false;
        const qsizetype take =
            std::min({m_miniSectorSize, m_miniStream.size() - offset, qsizetype(size) - out.size()});
        out.append(m_miniStream.constData() + offset, take);
    }
    return out.size() == qsizetype(size);
}

CompoundFile::Status CompoundFile::readStream(const QStringList& names, QByteArray& out)
{
    for (const QString& name : names) {
        for (const Entry& entry : std::as_const(m_entries)) {
            if (entry.type != streamEntry || entry.name.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const bool ok = entry.size < m_miniCutoff ? readMiniChain(entry.start, entry.size, out)
                                                      : readChain(entry.start, entry.size, out);
            return ok ? Status::Ok : Status::Damaged;
        }
    }
    return Status::Missing;
}
