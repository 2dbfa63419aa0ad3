// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Downloaded files wait under a temporary name beside their target until the whole update has
// arrived and passed its checks; only then are they moved into place together. A failed or
// abandoned update leaves every old file as it was.
class StagedFiles {
public:
    ~StagedFiles() { discard(); }

    // Writes the bytes beside `target`, creating its folder when missing (one level only). Returns
    // the temporary file's path, or empty when it could not be written.
    QString stage(const QString& target, const QByteArray& bytes);
    // Moves every staged file onto its target; on a failure puts the old files back and returns
    // false (the staged files are then discarded).
    bool commit();
    // Removes the staged files and the folders made for them.
    void discard();

    int count() const { return int(m_files.size()); }

private:
    struct Staged {
        QString temporary;
        QString target;
    };
    QList<Staged> m_files;
    QStringList m_createdFolders;
};
