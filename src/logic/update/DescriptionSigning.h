// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// The maker's side of an update: writes the digest of every listed file into the description
// (third field of each entry) and signs the result.
namespace DescriptionSigning {

struct Result {
    QByteArray description; // with the digests written in
    QByteArray signature;   // Base64, for "<description>.sig"
    QString error;          // empty on success
};

// `publishedFolder` holds the files as the server publishes them under the site root: an
// entry's remote path names its file there.
Result sign(const QByteArray& description, const QString& publishedFolder, const QByteArray& secretKeyBase64);

} // namespace DescriptionSigning
