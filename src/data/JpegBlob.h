// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

// Pictures kept in blob fields are JPEG bytes. These helpers read a picture file of any format
// the image plugins know and turn a picture into JPEG bytes.
namespace JpegBlob {

// JPEG bytes of the picture; transparent parts become white, as the picture looks on a page.
// quality -1 is the codec's default. Empty for a null picture.
QByteArray encode(const QImage& image, int quality = -1);

// What a picture file holds: its bytes, the format the reader recognised ("jpeg", "png"...) and
// the decoded picture (null when the file is not a picture or is damaged).
struct PictureFile {
    QByteArray bytes;
    QByteArray format;
    QImage image;
};
std::optional<PictureFile> read(const QString& path);

// For a logo: a JPEG file's bytes unchanged, any other picture converted with the default quality.
std::optional<QByteArray> keepOrConvert(const QString& path);

} // namespace JpegBlob
