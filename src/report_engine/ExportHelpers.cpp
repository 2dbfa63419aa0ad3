// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExportHelpers.h"

#include "ValueFormatter.h"

#include <QBuffer>
#include <QSaveFile>

namespace report {

// Independent helpers that put report data into the form an output file needs, with rectangles
// counted in tenths of a millimetre. Files are written through QSaveFile, so only a successful
// commit replaces the target, and a failed open or short write leaves an existing file as it was.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QRectF pictureArea(const Primitive& item, const QImage& image)
{
    QRectF target = item.rect;
    if (image.isNull())
        return target;
    if (item.scale == PictureScale::KeepAspect) {
        target.setSize(QSizeF(image.size()).scaled(item.rect.size(), Qt::KeepAspectRatio));
    } else if (item.scale == PictureScale::None) {
        // Pixels count as 96 to the inch, which is 254 units, so an image 48 pixels wide takes
        // 127.
        target.setSize(QSizeF(image.width(), image.height()) * (254.0 / 96.0));
    }
    if (item.center && item.scale != PictureScale::Stretch)
        target.moveCenter(item.rect.center());
    // Only an unscaled picture can be larger than its object, so it alone is cut to the object's
    // rectangle.
    return item.scale == PictureScale::None ? target.intersected(item.rect) : target;
}

bool cellNumber(const LayoutGrid::Cell& cell, double* value)
{
    const Primitive& p = *cell.item;
    // A string is never taken as a number, even when it reads "12".
    return cell.joined.isEmpty() && p.value.isValid() && p.value.typeId() != QMetaType::QString &&
           numberOf(p.value, value);
}

QString xmlEscaped(const QString& text)
{
    QString out = text.toHtmlEscaped(); // & < > "
    // Characters XML 1.0 cannot hold at all are dropped.
    out.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r'; });
    return out;
}

QString millimetres(qreal units)
{
    // For example, 254 units become "25.40mm".
    return QString::number(units / 10.0, 'f', 2) + QLatin1String("mm");
}

} // namespace report
