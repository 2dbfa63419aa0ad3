// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class AutomaticBackups;
class DataFolderLock;
class DataModule;
class Dialogs;
class QString;

// The data module's start as the program makes it: the file is checked first; a damaged one is
// offered back from the newest sound backup (the damaged file kept beside it) or opened read-only;
// a sound one is backed up before anything writes to it, then opened as usual.
namespace DatabaseStartup {

struct Outcome {
    bool started = false;  // every table opened
    bool readOnly = false; // the damaged file was opened for reading only
    bool restored = false; // a backup took the damaged file's place
};

Outcome start(DataModule& dm, const QString& programFolder, AutomaticBackups& backups, Dialogs& dialogs);

// Takes the Data folder's lock; when another copy of the program holds it, tells the user and
// goes on. True when this program holds the lock.
bool lockDataFolder(DataFolderLock& lock, Dialogs& dialogs);

// Shows the first failed backup of the run as an error; the program goes on.
void reportBackupFailures(AutomaticBackups& backups, Dialogs& dialogs);

} // namespace DatabaseStartup
