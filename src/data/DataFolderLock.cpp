// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DataFolderLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

DataFolderLock::DataFolderLock(const QString& databasePath)
    : m_lock(lockPath(databasePath))
{
    // Only the holder's end makes the lock stale, never its age: a program runs for days.
    m_lock.setStaleLockTime(0);
}

QString DataFolderLock::lockPath(const QString& databasePath)
{
    const QFileInfo info(databasePath);
    // Only the last suffix is replaced: velmora.db gives velmora.lock, and a.b.db gives a.b.lock.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".lock"));
}

DataFolderLock::State DataFolderLock::acquire()
{
    // A repeated call finds the lock already held and succeeds without a new attempt; tryLock(0)
    // does not wait for another holder.
    if (m_lock.isLocked() || m_lock.tryLock(0))
        return State::Held;
    // A lock file that cannot be created, as in a folder without write permission, is no sign of a
    // second copy and is reported as Failed.
    if (m_lock.error() != QLockFile::LockFailedError)
        return State::Failed;
    QString application;
    m_lock.getLockInfo(&m_otherPid, &m_otherHost, &application);
    return State::HeldByOther;
}

bool DataFolderLock::heldByAnotherProcess(const QString& databasePath)
{
    QLockFile probe(lockPath(databasePath));
    probe.setStaleLockTime(0);
    // Getting the lock proves that no one holds it; it is released at once so that the probe does
    // not block others.
    if (probe.tryLock(0)) {
        probe.unlock();
        return false;
    }
    qint64 pid = 0;
    QString host;
    QString application;
    // A lock held by this process through another object refuses the probe too, so the process
    // number is compared. If the holder cannot be read, the answer is false.
    return probe.error() == QLockFile::LockFailedError && probe.getLockInfo(&pid, &host, &application) &&
           pid != QCoreApplication::applicationPid();
}
