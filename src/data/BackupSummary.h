// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>

// What a backup file holds, read before it is restored: when it was taken and how many exams,
// students and results it has. A file that fails the quick check or lacks those tables is refused.
namespace BackupSummary {

struct Summary {
    bool ok = false;
    QString error;   // why the file cannot be restored, in the engine's or file system's words
    QDateTime taken; // from a backup's own name, or the file's last change
    int exams = 0;
    int students = 0;
    int results = 0;
};

Summary read(const QString& backupPath);

} // namespace BackupSummary
