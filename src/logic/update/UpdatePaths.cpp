// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UpdatePaths.h"

#include <QDir>
#include <QStringList>

namespace UpdatePaths {

namespace {

// Windows drops trailing dots and blanks from a name, so ". ." or "..." would name the parent.
bool onlyDotsAndBlanks(const QString& part)
{
    for (QChar c : part)
        if (c != QLatin1Char('.') && c != QLatin1Char(' '))
            return false;
    return true;
}

} // namespace

bool isSafeLocalPath(const QString& local)
{
    if (local.trimmed().isEmpty())
        return false;
    QString path = local;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Rooted ("/x", "\x", "\\server\share") or naming a folder rather than a file.
    if (path.startsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('/')))
        return false;
    bool named = false;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        // ':' covers drive letters ("C:x") and alternate data streams.
        if (onlyDotsAndBlanks(part) || part.contains(QLatin1Char(':')))
            return false;
        for (QChar c : part)
            if (c.unicode() < 0x20)
                return false;
        named = true;
    }
    return named;
}

bool isInDataFolder(const QString& local)
{
    QString path = local;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        // Windows drops trailing dots and blanks and ignores case: "data. " is "Data".
        QString name = part;
        while (!name.isEmpty() && (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '))))
            name.chop(1);
        return name.compare(QLatin1String("Data"), Qt::CaseInsensitive) == 0;
    }
    return false;
}

QString target(const QString& programFolder, const QString& local)
{
    if (!isSafeLocalPath(local) || isInDataFolder(local))
        return {};
    QString path = local;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString root = QDir::cleanPath(QDir::fromNativeSeparators(programFolder));
    const QString full = QDir::cleanPath(root + QLatin1Char('/') + path);
    if (!full.startsWith(root + QLatin1Char('/')))
        return {};
    return full;
}

} // namespace UpdatePaths
