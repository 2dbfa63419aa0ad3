// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLockFile>
#include <QString>

// A lock file beside the database, held for as long as the program runs, so that a second copy
// of the program started on the same Data folder can tell the teacher. The engine's own locking
// keeps the data safe either way; the lock only tells. A lock left by a program that ended
// without releasing it is taken over.
class DataFolderLock {
public:
    enum class State { Held, HeldByOther, Failed };

    explicit DataFolderLock(const QString& databasePath);

    static QString lockPath(const QString& databasePath);

    State acquire();
    // The process and machine holding the lock after acquire() returned HeldByOther.
    qint64 otherPid() const { return m_otherPid; }
    QString otherHost() const { return m_otherHost; }

    // True when a process other than this one holds the lock of the database.
    static bool heldByAnotherProcess(const QString& databasePath);

private:
    QLockFile m_lock;
    qint64 m_otherPid = 0;
    QString m_otherHost;
};
