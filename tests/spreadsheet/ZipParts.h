// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <private/qzipwriter_p.h>

// The parts of a zip package (an .xlsx, an .ods) by name, in their order.
using ZipParts = QList<QPair<QString, QByteArray>>;

// Writes the parts, compressed, into a new zip file at `path` with Qt's own zip writer.
inline bool zipUp(const QString& path, const ZipParts& parts)
{
    QZipWriter zip(path);
    zip.setCompressionPolicy(QZipWriter::AlwaysCompress);
    for (const auto& [name, bytes] : parts)
        zip.addFile(name, bytes);
    zip.close();
    return zip.status() == QZipWriter::NoError;
}
