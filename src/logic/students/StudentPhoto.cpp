// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StudentPhoto.h"

#include "data/JpegBlob.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace StudentPhoto {

QSize storedSize(const QSize& size)
{
    const QSize box = size.width() > size.height() ? QSize(longSide, shortSide) : QSize(shortSide, longSide);
    if (size.width() <= box.width() && size.height() <= box.height())
        return size;
    return size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

std::optional<QByteArray> fromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The reader scales while decoding (a JPEG decoder skips most of the work at a fraction of
    // the size); the box is the same whichever way the picture is turned afterwards.
    const QSize raw = reader.size();
    const QSize target = raw.isValid() ? storedSize(raw) : QSize();
    if (target.isValid() && target != raw)
        reader.setScaledSize(target);
    const QByteArray format = reader.format();
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    if (format == "jpeg" && target == raw && reader.transformation() == QImageIOHandler::TransformationNone)
        return bytes;
    QByteArray jpeg = JpegBlob::encode(image, jpegQuality);
    if (jpeg.isEmpty())
        return std::nullopt;
    return jpeg;
}

} // namespace StudentPhoto
