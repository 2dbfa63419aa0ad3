// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// Reads the parts of a zip container (.xlsx, .ods) into memory, refusing a part that expands past
// a limit whatever its header claims, so that a small file cannot unpack to gigabytes. Our own
// reader of the zip directory on zlib: a zip library linked beside the report exporter's own zip
// code would take over its symbols.
class ZipArchive {
public:
    enum class Status { Ok, Missing, Damaged, TooLarge, Encrypted };

    static constexpr qint64 partLimit = 64 * 1024 * 1024;
    static constexpr qint64 totalLimit = 256 * 1024 * 1024;
    static constexpr qint64 fileLimit = 256 * 1024 * 1024;

    explicit ZipArchive(const QString& path);

    bool open(); // false when the file is not a readable zip
    bool contains(const QString& name) const;
    Status read(const QString& name, QByteArray& bytes);

private:
    struct Entry {
        quint16 flags = 0;
        quint16 method = 0;
        quint32 crc = 0;
        quint64 compressedSize = 0;
        quint64 size = 0;
        quint64 localOffset = 0;
    };

    QString m_path;
    QByteArray m_file;
    QHash<QString, Entry> m_entries; // by lower-case name
    qint64 m_expanded = 0;
};
