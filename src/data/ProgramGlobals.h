// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The process-wide values every part of the program reads: the program folder and the installed
// version.
namespace ProgramGlobals {

// The executable's folder with a trailing separator.
QString programFolder();
void setProgramFolder(const QString& folder);
// The folder of the shipped files (form, ses, seed): the program folder, or an installed
// package's share folder. With a trailing separator.
QString sharedFolder();

// The name of the local version file, looked up in the current working directory.
inline QString localVersionFileName()
{
    return QStringLiteral("velmoraunv.xml");
}

struct LocalVersionResult {
    int version = 0;
    QString error; // the conversion error to show; empty on success or when there is no file
};

// Reads characters 10 to 18 of the second line of the version file as a decimal integer.
LocalVersionResult readLocalVersion(const QString& path);
int localVersion();
void setLocalVersion(int version);

} // namespace ProgramGlobals
