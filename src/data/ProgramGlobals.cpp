// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramGlobals.h"

#include "DataTexts.h"
#include "InstallLayout.h"

#include <QFile>
#include <QTextStream>

namespace ProgramGlobals {

namespace {
// Keeps the program folder and the installed version in two variables shared by the whole process,
// with no locking around them. The setters are meant to run before the readers: until then the
// folder is empty and the version 0. readLocalVersion only parses the version file and returns the
// result; the caller passes it to setLocalVersion to make it visible through localVersion.
QString g_programFolder;
int g_localVersion = 0;
} // namespace

QString programFolder()
{
    return g_programFolder;
}

void setProgramFolder(const QString& folder)
{
    g_programFolder = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString sharedFolder()
{
    return InstallLayout::sharedFolder(g_programFolder);
}

int localVersion()
{
    return g_localVersion;
}

void setLocalVersion(int version)
{
    g_localVersion = version;
}

LocalVersionResult readLocalVersion(const QString& path)
{
    LocalVersionResult result;
    QFile file(path);
    // No file is not an error: the result is version 0 with an empty text.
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
    // "Versiyon=123" gives "123" and so 123. At most nine characters are taken, so the largest
    // value, 999999999, fits an int.
    const int value = QStringView(digits).trimmed().toInt(&ok, 10);
    const bool leadingOnly = !digits.isEmpty() && !digits.back().isSpace();
    if (!ok || !leadingOnly) {
        result.error = DataTexts::notAnInteger(digits);
        return result;
    }
    result.version = value;
    return result;
}

} // namespace ProgramGlobals
