// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartupUpdateCheck.h"

#include "logic/update/MakerKey.h"
#include "UpdateDialog.h"
#include "logic/update/UpdateSession.h"
#include "widgets/Dialogs.h"
#include "data/ProgramIdentity.h"

#include <QCoreApplication>
#include <QProcess>

bool runUpdateCheck(const UpdateOptions& options, Dialogs& dialogs)
{
    if (!options.descriptionUrl.isValid())
        return false; // no server configured: no check, no delay
    UpdateSession session(options);
    // The session is also the receiver, so the connection lasts as long as it does: errors it
    // emits while the dialog is open are shown the same way as those of this first check.
    QObject::connect(&session, &UpdateSession::errorOccurred, &session,
                     [&dialogs](const QString& text) { dialogs.error(text); });
    if (!session.check())
        return false;
    // Declared after the session and so destroyed before it, which keeps the dialog's pointer
    // valid. The result of exec() is ignored, since closing the dialog does not tell whether the
    // new version was started.
    UpdateDialog dialog(&session);
    dialog.exec();
    return session.restarted();
}

UpdateOptions installedUpdateOptions(const ProgramIdentity& program)
{
    UpdateOptions options;
    options.descriptionUrl = UpdateOptions::descriptionUrlFor(
        UpdateOptions::serverSetting(ProgramIdentity::localVersionFileName()));
    options.publicKey = MakerKey::publicKey();
    options.programFolder = program.programFolder();
    options.programPath = QCoreApplication::applicationFilePath();
    options.localVersion = program.localVersion();
    // Starts the program without arguments; the result tells only whether the process could be
    // started.
    options.launcher = [](const QString& program) { return QProcess::startDetached(program, {}); };
    return options;
}
