// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Where an installation keeps the school's data and finds the files it ships.
//
// A Data folder beside the executable (the build folder, a portable copy, the Windows program
// folder) holds the data as it always has. An installed package's executable stands in a system
// folder nobody may write to, so without a Data folder beside it the data lives in the user's own
// data folder (on Linux ~/.local/share/Velmora/Data). The shipped files (the answer sheets in
// "form", the sounds in "ses", the reference lists in "seed") stand beside the executable or, for
// a package, in ../share/velmora.
namespace InstallLayout {

// The user's own folder for the data ("<user data>/Velmora/"), the same for the program and its
// command-line tools. Ends with a separator.
QString userDataHome();

// The folder whose "Data" subfolder holds the database, the server settings and the backups:
// `programFolder` when it has a Data folder, else `userHome`. Ends with a separator.
QString dataHome(const QString& programFolder, const QString& userHome = userDataHome());

// The folder that holds "form", "ses" and "seed". Ends with a separator.
QString sharedFolder(const QString& programFolder);

} // namespace InstallLayout
