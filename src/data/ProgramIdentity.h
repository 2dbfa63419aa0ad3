// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Where the program stands and which version is installed: found once at start (the program's own
// folder and its version file) and handed to what needs them. The tools and tests make their own.
class ProgramIdentity {
public:
    ProgramIdentity() = default;
    explicit ProgramIdentity(const QString& programFolder, int localVersion = 0);

    // The executable's folder with a trailing separator.
    QString programFolder() const { return m_programFolder; }
    // The folder of the shipped files (form, ses, seed): the program folder, or an installed
    // package's share folder. With a trailing separator.
    QString sharedFolder() const;
    int localVersion() const { return m_localVersion; }

    // The name of the local version file, looked up in the current working directory.
    static QString localVersionFileName() { return QStringLiteral("velmoraunv.xml"); }

    struct LocalVersionResult {
        int version = 0;
        QString error; // the conversion error to show; empty on success or when there is no file
    };
    // Reads characters 10 to 18 of the second line of the version file as a decimal integer.
    static LocalVersionResult readLocalVersion(const QString& path);

private:
    QString m_programFolder;
    int m_localVersion = 0;
};
