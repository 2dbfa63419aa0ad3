// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "JpegBlob.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace JpegBlob {

// Flattens a picture onto white and compresses it, because JPEG has no transparency. A
// half-transparent black pixel therefore becomes mid grey, not black.
QByteArray encode(const QImage& image, int quality)
{
    if (image.isNull())
        return {};
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        // The inner block ends the painter before the writer reads the picture; an active painter
        // must not outlive its work on it.
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setOptimizedWrite(true);
    if (!writer.write(flat))
        return {};
    return bytes;
}

std::optional<PictureFile> read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    PictureFile picture;
    picture.bytes = file.readAll();
    QBuffer buffer(&picture.bytes);
    buffer.open(QIODevice::ReadOnly);
    // A buffer has no file name, so the format comes from the content alone: a PNG named logo.jpg
    // is reported as "png", and keepOrConvert converts it.
    QImageReader reader(&buffer);
    picture.format = reader.format();
    picture.image = reader.read();
    if (picture.image.isNull())
        return std::nullopt;
    return picture;
}

std::optional<QByteArray> keepOrConvert(const QString& path)
{
    const std::optional<PictureFile> picture = read(path);
    if (!picture)
        return std::nullopt;
    // JPEG bytes go back untouched, since encoding them again would lose quality.
    if (picture->format == "jpeg")
        return picture->bytes;
    QByteArray jpeg = encode(picture->image);
    if (jpeg.isEmpty())
        return std::nullopt;
    return jpeg;
}

} // namespace JpegBlob
