// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// Builds a zip container (.ods and the like) in memory and saves it in one go. Parts are kept in
// the order they are added; a part added as stored is written uncompressed, which OpenDocument asks
// of its "mimetype" part. Our own writer on zlib, for the same reason as ZipArchive.
class ZipWriter {
public:
    void add(const QString& name, const QByteArray& bytes, bool stored = false);
    QByteArray bytes() const;
    // False and *error set when the file cannot be written; an existing file is replaced whole.
    bool save(const QString& path, QString* error) const;

private:
    struct Part {
        QByteArray name; // UTF-8
        QByteArray data; // as written
        quint32 crc = 0;
        quint32 size = 0;
        bool stored = false;
    };
    QVector<Part> m_parts;
};
