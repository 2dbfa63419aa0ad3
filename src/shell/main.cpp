// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry: the main window first (it sets the process-wide values), then the data module and
// the report module, then the message loop; the main window's first showing asks for the password.
#include "DatabaseStartup.h"
#include "MainWindow.h"
#include "MessageDialogs.h"
#include "Screens.h"
#include "VelmoraApplication.h"
#include "widgets/Dialogs.h"
#include "data/AutomaticBackups.h"
#include "data/BackupTexts.h"
#include "data/DataFolderLock.h"
#include "data/DataModule.h"
#include "data/InstallLayout.h"
#include "data/ProgramGlobals.h"
#include "data/ServerSettings.h"
#include "logic/reports/ReportModule.h"
#include "logic/settings/ShippedDatabase.h"
#include "screens/update/StartupUpdateCheck.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QIcon>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

int main(int argc, char* argv[])
{
    VelmoraApplication app(argc, argv);
    QIcon icon;
    for (const int size : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icons/velmora-%1.png").arg(size));
    app.setWindowIcon(icon);
    app.setDesktopFileName(QStringLiteral("velmora"));
    MessageDialogs messageDialogs;
    setDialogs(&messageDialogs);

    // The update check runs while the main window is created; once it has started a newly
    // installed version this one ends.
    bool updateStarted = false;
#ifndef VELMORA_NO_UPDATE_CHECK
    MainWindow::setUpdateCheck([&updateStarted](int localVersion) {
        updateStarted = runUpdateCheck(installedUpdateOptions(localVersion));
    });
#endif
    auto* mainWindow = new MainWindow;
    if (updateStarted) {
        delete mainWindow;
        return 0;
    }

#ifdef VELMORA_STARTUP_BENCH
    // The start-up benchmark's build opens the installation named by its first argument.
    if (argc > 1)
        ProgramGlobals::setProgramFolder(QString::fromLocal8Bit(argv[1]));
#endif
    // The Data folder beside the program, or the user's own when the program stands in a system
    // folder (an installed package); there the first start makes the database it ships.
    const QString dataHome = InstallLayout::dataHome(ProgramGlobals::programFolder());
    bool forcedReadOnly = false;
    if (dataHome != ProgramGlobals::programFolder()) {
        const ShippedDatabase::Preparation prepared = ShippedDatabase::prepareDataFolder(
            dataHome, ProgramGlobals::sharedFolder() + QStringLiteral("seed"));
        if (!prepared.error.isEmpty())
            dialogs().error(prepared.error);
        if (!prepared.ok) {
            delete mainWindow;
            return 1;
        }
        forcedReadOnly = prepared.readOnly;
    }

    DataModule dataModule;
    QObject::connect(&dataModule, &DataModule::errorOccurred, &reportError);
    // With the school's server many stations share one database: no folder to lock, and the server
    // is backed up where it runs.
    const bool onServer = QFileInfo::exists(ServerSettings::filePath(dataHome));
    DataFolderLock dataLock(DataModule::databasePath(dataHome));
    if (!onServer && !forcedReadOnly)
        DatabaseStartup::lockDataFolder(dataLock);
    AutomaticBackups backups(DataModule::databasePath(dataHome));
    if (!onServer && !forcedReadOnly) {
        AutomaticBackups::install(&backups);
        DatabaseStartup::reportBackupFailures(backups);
    }
    const QString title = mainWindow->windowTitle();
    if (forcedReadOnly) {
        dataModule.startReadOnly(dataHome);
        mainWindow->setWindowTitle(title + BackupTexts::readOnlyCaption());
    } else if (DatabaseStartup::start(dataModule, dataHome, backups).readOnly) {
        mainWindow->setWindowTitle(title + BackupTexts::readOnlyCaption());
    }
    // A backup restored from the settings screen ends the read-only state.
    QObject::connect(&dataModule, &DataModule::reopened, mainWindow, [mainWindow, &dataModule, title] {
        mainWindow->setWindowTitle(dataModule.isReadOnly() ? title + BackupTexts::readOnlyCaption() : title);
    });

    ReportModule reportModule(&dataModule);
    registerScreens(*mainWindow, &dataModule, &reportModule);

#ifdef VELMORA_STARTUP_BENCH
    // Only the benchmark's own build skips the password: it prints the wall-clock time at which
    // the main window is on screen and ends. The shipped program has no such path.
    {
        mainWindow->setEntryRequired(false);
        QTimer::singleShot(0, mainWindow, [] {
            QTextStream(stdout) << "main-window-shown-ms " << QDateTime::currentMSecsSinceEpoch() << Qt::endl;
            QTimer::singleShot(100, qApp, [] { QCoreApplication::exit(0); });
        });
    }
#endif
    // Without a window manager a maximise request is not honoured: start at the screen's size.
    if (const QScreen* screen = mainWindow->screen())
        mainWindow->setGeometry(screen->availableGeometry());
    mainWindow->showMaximized();
    // Set-up checks on a new machine start the program and need to know it got this far: with
    // VELMORA_EXIT_WHEN_SHOWN set it says so on standard output once the main window and the entry
    // dialog are on screen, and ends without entering. Nothing else changes.
    if (qEnvironmentVariableIsSet("VELMORA_EXIT_WHEN_SHOWN")) {
        auto* poll = new QTimer(mainWindow);
        QObject::connect(poll, &QTimer::timeout, mainWindow, [mainWindow] {
            const QWidget* entry = QApplication::activeModalWidget();
            if (!mainWindow->isVisible() || !entry || !entry->isVisible())
                return;
            QTextStream(stdout) << "velmora: main window shown (" << mainWindow->width() << "x"
                                << mainWindow->height() << "), entry dialog " << entry->objectName()
                                << " open" << Qt::endl;
            QCoreApplication::exit(0);
        });
        poll->start(100);
    }
    const int result = app.exec();
    delete mainWindow;
    return result;
}
