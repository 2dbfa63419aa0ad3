// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DatabaseStartup.h"

#include "widgets/Dialogs.h"
#include "data/AutomaticBackups.h"
#include "data/BackupTexts.h"
#include "data/DataFolderLock.h"
#include "data/DataModule.h"
#include "data/DatabaseRecovery.h"
#include "data/IntegrityCheck.h"
#include "data/ServerSettings.h"

#include <QFileInfo>

#include <QObject>

namespace DatabaseStartup {

namespace {

// Asks what to do with a damaged file; true when a backup now stands in its place.
bool offerRestore(const QString& databasePath, const IntegrityCheck::Result& check, AutomaticBackups& backups,
                  Dialogs& dialogs)
{
    const QString engineText = check.problems.join(QLatin1Char('\n'));
    const DatabaseRecovery::Candidate backup = DatabaseRecovery::bestBackup(backups.folder());
    if (backup.path.isEmpty()) {
        dialogs.ask(Dialogs::Icon::Warning, BackupTexts::damagedNoBackup(engineText), Dialogs::Button::Ok);
        return false;
    }
    const QDateTime taken = backup.summary.taken;
    // Results read after the backup was taken are named before the user chooses.
    const DatabaseRecovery::DroppedResults dropped = DatabaseRecovery::droppedByRestore(databasePath, backup.path);
    if (!dialogs.confirmYesNo(BackupTexts::damagedAskRestore(taken, backup.summary.exams,
                                                             backup.summary.students, backup.summary.results,
                                                             dropped.exams, dropped.complete, engineText)))
        return false;
    const DatabaseRecovery::Result restored = DatabaseRecovery::restore(databasePath, backup.path, backups.now());
    if (!restored.ok) {
        dialogs.error(BackupTexts::restoreFailed(restored.error));
        return false;
    }
    dialogs.ask(Dialogs::Icon::Information, BackupTexts::restored(taken, restored.keptAs),
                Dialogs::Button::Ok);
    return true;
}

} // namespace

Outcome start(DataModule& dm, const QString& programFolder, AutomaticBackups& backups, Dialogs& dialogs)
{
    Outcome outcome;
    // A school's server is checked and backed up where it runs; the station only connects.
    if (QFileInfo::exists(ServerSettings::filePath(programFolder))) {
        outcome.started = dm.start(programFolder);
        return outcome;
    }
    const QString path = DataModule::databasePath(programFolder);
    const IntegrityCheck::Result check = IntegrityCheck::quickCheck(path);
    if (check.status == IntegrityCheck::Status::Damaged) {
        outcome.restored = offerRestore(path, check, backups, dialogs);
        if (!outcome.restored) {
            outcome.readOnly = true;
            outcome.started = dm.startDamaged(programFolder);
            return outcome;
        }
    } else if (check.status == IntegrityCheck::Status::Sound) {
        // Before the start-up writes anything (an upgrade, the journal mode); only a file that passed
        // the check is backed up, so that a backup is always one a restore can take.
        backups.backUp();
    }
    outcome.started = dm.start(programFolder);
    return outcome;
}

bool lockDataFolder(DataFolderLock& lock, Dialogs& dialogs)
{
    switch (lock.acquire()) {
    case DataFolderLock::State::Held:
        return true;
    case DataFolderLock::State::HeldByOther:
        dialogs.ask(Dialogs::Icon::Warning, BackupTexts::otherCopyRunning(lock.otherPid(), lock.otherHost()),
                    Dialogs::Button::Ok);
        return false;
    case DataFolderLock::State::Failed:
        break; // a folder that takes no lock file (read-only media): nothing to tell
    }
    return false;
}

void reportBackupFailures(AutomaticBackups& backups, Dialogs& dialogs)
{
    QObject::connect(&backups, &AutomaticBackups::failed, &backups,
                     [&backups, &dialogs](const QString& error) {
                         dialogs.error(BackupTexts::backupFailed(backups.folder().path(), error));
                     });
}

} // namespace DatabaseStartup
