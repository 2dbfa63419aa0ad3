// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The container of the Office 97-2003 files: a small file system of fixed-size sectors inside one
// file (a header, a sector allocation table extended by further table sectors, a directory of
// named streams, and a mini stream holding the small streams in 64-byte pieces).
//
// Works on the whole file in memory. Every sector number, chain and size is checked against the
// file: a damaged or hostile file gives a status, never a read outside the buffer or an endless
// chain.
class CompoundFile {
public:
    enum class Status { Ok, NotCompoundFile, Damaged, Missing };

    // Files larger than this are not read at all; a teacher's workbook is a few megabytes.
    static constexpr qint64 maxFileSize = 256ll * 1024 * 1024;

    explicit CompoundFile(const QByteArray& bytes);

    Status open();
    // The contents of the first stream whose name matches one of the names, in the order given,
    // ignoring case (the names of a directory are compared that way).
    Status readStream(const QStringList& names, QByteArray& out);

private:
    struct Entry {
        QString name;
        quint8 type = 0;
        quint32 start = 0;
        quint64 size = 0;
    };

    static constexpr quint32 endOfChain = 0xFFFFFFFE;
    static constexpr quint32 lastRegularSector = 0xFFFFFFFA;

    quint32 word(qsizetype at) const; // little-endian, at a place known to lie inside the file
    bool sectorSpan(quint32 sector, qsizetype& offset, qsizetype& length) const;
    // The sectors of a chain in order; false on a sector outside the file or a chain that loops.
    bool chain(const QList<quint32>& table, quint32 start, qint64 limit, QList<quint32>& sectors) const;
    bool readChain(quint32 start, quint64 size, QByteArray& out) const;
    bool readMiniChain(quint32 start, quint64 size, QByteArray& out);
    bool readAllocationTable();
    bool readDirectory();
    bool readMiniStream();

    const QByteArray m_bytes;
    quint32 m_firstDirectorySector = 0;
    quint32 m_firstMiniFatSector = 0;
    bool m_miniRead = false;
    bool m_miniOk = false;
    int m_majorVersion = 0;
    qsizetype m_sectorSize = 512;
    qsizetype m_miniSectorSize = 64;
    quint32 m_miniCutoff = 4096;
    qint64 m_sectorCount = 0;
    QList<quint32> m_fat;
    QList<quint32> m_miniFat;
    QByteArray m_miniStream;
    QList<Entry> m_entries;
};
