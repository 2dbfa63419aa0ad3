// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// A consistent copy of a database file taken with the engine's online backup, safe while the
// program or another connection writes to it. The copy is written beside its target under a
// temporary name and renamed only when whole, so a failed copy (a full disk, a removed stick)
// leaves neither a half file nor any change to the source.
namespace DatabaseBackup {

struct Result {
    bool ok = false;
    QString error; // the engine's or the file system's text
    qint64 bytes = 0;
    qint64 elapsedMs = 0;
};

Result copy(const QString& sourcePath, const QString& targetPath);

} // namespace DatabaseBackup
