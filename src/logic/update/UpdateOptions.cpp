// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UpdateOptions.h"

#include "IniText.h"

#include <QFile>

// Builds the addresses of the description and its signature, and reads the server setting they
// start from.
QUrl UpdateOptions::descriptionUrlFor(const QString& server)
{
    const QString s = server.trimmed();
    if (s.isEmpty())
        return {};
    // The scheme is added before parsing, since in "host:8080" the host would otherwise be taken
    // for a scheme.
    QUrl url(s.contains(QStringLiteral("://")) ? s : QStringLiteral("https://") + s);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/velmora/velmoraunv.xml"));
    return url;
}

QUrl UpdateOptions::signatureUrlFor(const QUrl& descriptionUrl)
{
    QUrl url = descriptionUrl;
    url.setPath(url.path() + QStringLiteral(".sig"));
    return url;
}

QString UpdateOptions::serverSetting(const QString& versionFile)
{
    QFile file(versionFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Reads at most 64 KiB; a key beyond that is not found.
    return IniText::parse(file.read(64 * 1024)).value(QStringLiteral("Update"), QStringLiteral("Sunucu"));
}
