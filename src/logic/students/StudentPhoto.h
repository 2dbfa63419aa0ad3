// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

// A student's photo as it is kept in the register: upright (a phone photo is turned by its EXIF
// orientation), no larger than a portrait needs, as JPEG bytes. A class of phone photos then
// costs a few megabytes, not hundreds.
namespace StudentPhoto {

// The longer side at most 640 pixels and the shorter at most 480: twice what the photo views
// show, enough for a printed report card.
inline constexpr int longSide = 640;
inline constexpr int shortSide = 480;
inline constexpr int jpegQuality = 85;

// The size a picture of the given (upright) size is stored at.
QSize storedSize(const QSize& size);

// JPEG bytes for the picture file; nothing when the file is not a picture or is damaged. A JPEG
// that is already upright and small enough is kept byte for byte.
std::optional<QByteArray> fromFile(const QString& path);

} // namespace StudentPhoto
