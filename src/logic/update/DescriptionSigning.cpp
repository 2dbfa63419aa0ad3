// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DescriptionSigning.h"

#include "UpdateCrypto.h"
#include "UpdateEntry.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace DescriptionSigning {

// Rewrites an update description line by line and signs the outcome. Entries in [Files] and the
// main program entry in [App] are split by UpdateEntry::parse, and each one's published file is
// read to compute its digest. The other lines keep their text. Signing comes last because the
// signature has to cover the digests just written.
Result sign(const QByteArray& description, const QString& publishedFolder, const QByteArray& secretKeyBase64)
{
    Result result;
    // One CRLF anywhere makes the whole output CRLF: each line loses its carriage return in the
    // loop and the final join puts one line ending between them all.
    const bool crlf = description.contains("\r\n");
    QStringList lines = QString::fromUtf8(description).split(QLatin1Char('\n'));
    // Matches dosya1 to dosya999 in either case; dosya0 and dosya01 do not match.
    static const QRegularExpression fileKey(QStringLiteral("^dosya[1-9][0-9]{0,2}$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString section;
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            section = trimmed.mid(1, trimmed.size() - 2).trimmed().toLower();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const bool listed = (section == QLatin1String("files") && fileKey.match(key).hasMatch()) ||
                            (section == QLatin1String("app") &&
                             key.compare(QLatin1String("AnaProgram"), Qt::CaseInsensitive) == 0);
        const QString value = line.mid(eq + 1).trimmed();
        if (!listed || value.isEmpty())
            continue;
        const UpdateEntry entry = UpdateEntry::parse(value);
        QFile file(publishedFolder + QLatin1Char('/') + entry.remote);
        if (!file.open(QIODevice::ReadOnly)) {
            // An unreadable file ends the run with description and signature still empty, so no
            // half-updated text is handed out.
            result.error = QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
            return result;
        }
        // An old digest is replaced, not kept: "a.bin;bin/a.bin;sha256:00" becomes
        // "a.bin;bin/a.bin;blake2b:<hex>".
        line = key + QLatin1Char('=') + entry.remote + QLatin1Char(';') + entry.local + QLatin1Char(';') +
               UpdateCrypto::digest(file.readAll());
    }
    result.description = lines.join(crlf ? QStringLiteral("\r\n") : QStringLiteral("\n")).toUtf8();
    result.signature = UpdateCrypto::sign(result.description, secretKeyBase64);
    if (result.signature.isEmpty())
        result.error = QStringLiteral("The secret key is not valid.");
    return result;
}

} // namespace DescriptionSigning
