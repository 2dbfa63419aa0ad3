// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BackupFolder.h"

#include "BackupRotation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString timeFormat = QStringLiteral("yyyyMMdd-HHmmss");

const QRegularExpression& namePattern()
{
    // Matches velmora-20260314-091500.db and also velmora-20260314-091500-2.db. Only the time is
    // captured, so a running number does not disturb the parsing of the date.
    static const QRegularExpression pattern(QStringLiteral("^velmora-(\\d{8}-\\d{6})(?:-\\d+)?\\.db$"));
    return pattern;
}

} // namespace

BackupFolder::BackupFolder(const QString& databasePath)
    : m_databasePath(databasePath)
    , m_folder(QFileInfo(databasePath).dir().filePath(QStringLiteral("Yedek")))
{
}

QString BackupFolder::fileName(const QDateTime& when)
{
    return QStringLiteral("velmora-%1.db").arg(when.toString(timeFormat));
}

QDateTime BackupFolder::takenFromName(const QString& fileName)
{
    const QRegularExpressionMatch match = namePattern().match(fileName);
    return match.hasMatch() ? QDateTime::fromString(match.captured(1), timeFormat) : QDateTime();
}

QList<BackupFolder::Entry> BackupFolder::entries() const
{
    QList<Entry> list;
    const QStringList names = QDir(m_folder).entryList({QStringLiteral("velmora-*.db")}, QDir::Files);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = namePattern().match(name);
        // The wildcard above is wider than the pattern: velmora-old.db passes the first and is
        // dropped here, which also keeps it out of reach of rotate.
        if (!match.hasMatch())
            continue;
        const QDateTime taken = QDateTime::fromString(match.captured(1), timeFormat);
        // Digits of the right form may still be no date, such as month 13; such a file is not
        // listed and so not removed.
        if (taken.isValid())
            list.append({QDir(m_folder).filePath(name), taken});
    }
    // Backups of the same second are ordered by path, so the result does not depend on the order
    // in which the folder lists them.
    std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
        return a.taken != b.taken ? a.taken > b.taken : a.path > b.path;
    });
    return list;
}

DatabaseBackup::Result BackupFolder::take(const QDateTime& now)
{
    if (!QDir().mkpath(m_folder)) {
        DatabaseBackup::Result failed;
        failed.error = QStringLiteral("%1: cannot create folder").arg(QDir::toNativeSeparators(m_folder));
        return failed;
    }
    DatabaseBackup::Result result = DatabaseBackup::copy(m_databasePath, freePath(m_folder, now));
    // Rotation waits for a successful copy: a failed backup must not cost an older one. The new
    // file is already in the folder and counts among the newest.
    if (result.ok)
        rotate(now);
    return result;
}

QString BackupFolder::freePath(const QString& folder, const QDateTime& when)
{
    // Two backups within one second get a running number rather than overwrite each other.
    QString target = QDir(folder).filePath(fileName(when));
    // The plain name goes to the first backup of a second, the next ones get -2, -3 and so on
    // until a name is free.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target =
            QDir(folder).filePath(QStringLiteral("velmora-%1-%2.db").arg(when.toString(timeFormat)).arg(n));
    return target;
}

int BackupFolder::rotate(const QDateTime& now)
{
    const QList<Entry> list = entries();
    QList<QDateTime> dates;
    // The dates are in the order of the list, so an index returned by expired() fits both.
    for (const Entry& e : list)
        dates << e.taken;
    int removed = 0;
    // A file that cannot be removed is not counted; it stays listed and comes up again at the next
    // rotation.
    for (int i : BackupRotation::expired(dates, now))
        removed += QFile::remove(list[i].path) ? 1 : 0;
    return removed;
}
