// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "InstallLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace InstallLayout {

namespace {

QString withSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

QString userDataHome()
{
    // The generic location and a fixed name: the command-line tools, whose application names
    // differ, find the same folder as the program.
    return withSeparator(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/Velmora"));
}

QString dataHome(const QString& programFolder, const QString& userHome)
{
    // A plain file named Data does not count; it must be a folder.
    if (QFileInfo(QDir(programFolder).filePath(QStringLiteral("Data"))).isDir())
        return withSeparator(programFolder);
    return withSeparator(userHome);
}

QString sharedFolder(const QString& programFolder)
{
    const QDir beside(programFolder);
    // One of the three folders is enough to settle on the program folder.
    if (beside.exists(QStringLiteral("form")) || beside.exists(QStringLiteral("ses")) ||
        beside.exists(QStringLiteral("seed")))
        return withSeparator(beside.absolutePath());
    // For a program in /usr/bin this gives /usr/share/velmora; cleanPath() removes the "..".
    const QString installed = QDir::cleanPath(beside.filePath(QStringLiteral("../share/velmora")));
    if (QFileInfo(installed).isDir())
        return withSeparator(installed);
    return withSeparator(beside.absolutePath());
}

} // namespace InstallLayout
