// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>

class DataModule;

// Restoring a backup the teacher chose while the program runs. The current file is copied into
// the backup folder first; then the data module lets go of the file, the backup takes its place
// and the module opens it again (an earlier layout is upgraded on the way).
namespace RunningRestore {

struct Result {
    bool ok = false;
    QString error;
    QString preRestoreCopy; // the copy of the file as it was before the restore
    QString keptAs;         // a damaged file set aside beside the database (kept, never deleted)
};

Result restore(DataModule& dm, const QString& backupPath, const QDateTime& now);

} // namespace RunningRestore
