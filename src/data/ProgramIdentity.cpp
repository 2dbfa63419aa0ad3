// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramIdentity.h"

#include "DataTexts.h"
#include "InstallLayout.h"

#include <QFile>
#include <QTextStream>

// Carries the program folder and the installed version as one object, fixed by the constructor, so
// separate instances share no state. The constructor adds the trailing slash when it is missing,
// which lets callers append file names directly. readLocalVersion is static and touches no
// instance: its result has to be handed to the constructor as localVersion.
ProgramIdentity::ProgramIdentity(const QString& programFolder, int localVersion)
    : m_programFolder(programFolder.endsWith(QLatin1Char('/')) ? programFolder
                                                               : programFolder + QLatin1Char('/'))
    , m_localVersion(localVersion)
{
}

QString ProgramIdentity::sharedFolder() const
{
    return InstallLayout::sharedFolder(m_programFolder);
}

ProgramIdentity::LocalVersionResult ProgramIdentity::readLocalVersion(const QString& path)
{
    LocalVersionResult result;
    QFile file(path);
    if (!file.exists())
        return result;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        result.error = file.errorString();
        return result;
    }
    QTextStream in(&file);
    QStringList lines;
    while (lines.size() < 2 && !in.atEnd())
        lines << in.readLine();
    if (lines.size() < 2) {
        result.error = DataTexts::versionLineMissing();
        return result;
    }
    // Positions 10..18 counted from 1: after the nine characters of "Versiyon=".
    const QString digits = lines[1].mid(9, 9);
    bool ok = false;
    const int value = QStringView(digits).trimmed().toInt(&ok, 10);
    // Blanks before the number are accepted, blanks after it are not: "  42" gives 42, while "42 "
    // ends in the conversion error although the trimmed text would convert.
    const bool leadingOnly = !digits.isEmpty() && !digits.back().isSpace();
    if (!ok || !leadingOnly) {
        result.error = DataTexts::notAnInteger(digits);
        return result;
    }
    result.version = value;
    return result;
}
