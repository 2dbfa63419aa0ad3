// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Where a downloaded file may go: only to a file inside the program folder, whatever the form of
// the path (Windows or POSIX separators, drive letters, UNC names, ".." steps).
namespace UpdatePaths {

bool isSafeLocalPath(const QString& local);
// True when the path leads into the program's Data folder (the database, its lock and backups, the
// server settings), in any letter case and spelling: an update never writes there.
bool isInDataFolder(const QString& local);
// The target of a local path under the program folder, or empty when the path is not safe or
// leads into the Data folder.
QString target(const QString& programFolder, const QString& local);

} // namespace UpdatePaths
