// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StagedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Stages files under a temporary name and swaps them in as a group. stage() records what it writes
// and the folders it makes; commit() renames old files aside and new ones in, undoing this on a
// failure; discard() removes what is still recorded. Clearing both records after a successful
// commit leaves the destructor's discard() nothing to remove.
QString partName(const QString& target)
{
    return target + QStringLiteral(".velmora-part");
}
QString keptName(const QString& target)
{
    return target + QStringLiteral(".velmora-old");
}

} // namespace

QString StagedFiles::stage(const QString& target, const QByteArray& bytes)
{
    const QFileInfo info(target);
    const QString folder = info.path();
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkdir(folder))
            return {};
        m_createdFolders << folder;
    }
    if (info.isDir())
        return {};
    const QString temporary = partName(target);
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    // Recorded before writing, so a partial file is removed; a target listed twice keeps its last copy.
    m_files.removeIf([&](const Staged& s) { return s.target == target; });
    m_files.append({temporary, target});
    // The entry is already recorded, so a partial file left here goes with the next discard().
    if (file.write(bytes) != bytes.size() || !file.flush())
        return {};
    file.close();
    return temporary;
}

bool StagedFiles::commit()
{
    QList<Staged> moved;
    QStringList kept; // targets whose old file waits under its kept name
    bool ok = true;
    for (const Staged& s : std::as_const(m_files)) {
        const bool hadOld = QFileInfo::exists(s.target);
        // QFile::rename does not overwrite, so a leftover under the kept name would block the next
        // step.
        QFile::remove(keptName(s.target));
        if (hadOld && !QFile::rename(s.target, keptName(s.target))) {
            ok = false;
            break;
        }
        // Noted before the second rename: if that one fails, the old file still has to be put
        // back.
        if (hadOld)
            kept << s.target;
        if (!QFile::rename(s.temporary, s.target)) {
            ok = false;
            break;
        }
        moved << s;
    }
    if (!ok) {
        // New files go back first to free the target names for the old ones. If A was replaced and
        // B's second rename failed, moved holds A and kept holds A and B.
        for (const Staged& s : std::as_const(moved))
            QFile::rename(s.target, s.temporary);
        for (const QString& target : std::as_const(kept))
            QFile::rename(keptName(target), target);
        discard();
        return false;
    }
    for (const QString& target : std::as_const(kept))
        QFile::remove(keptName(target));
    m_files.clear();
    m_createdFolders.clear();
    return true;
}

void StagedFiles::discard()
{
    for (const Staged& s : std::as_const(m_files))
        QFile::remove(s.temporary);
    m_files.clear();
    // Newest first, so a folder made inside another goes before its parent; rmdir leaves a folder
    // that is not empty.
    for (auto it = m_createdFolders.crbegin(); it != m_createdFolders.crend(); ++it)
        QDir().rmdir(*it);
    m_createdFolders.clear();
}
