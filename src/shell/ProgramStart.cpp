// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramStart.h"

#include "DatabaseStartup.h"
#include "MainWindow.h"
#include "Screens.h"
#include "data/AutomaticBackups.h"
#include "data/BackupTexts.h"
#include "data/DataFolderLock.h"
#include "data/DataModule.h"
#include "data/InstallLayout.h"
#include "data/ServerSettings.h"
#include "logic/reports/ReportModule.h"
#include "logic/settings/ShippedDatabase.h"
#include "screens/update/StartupUpdateCheck.h"
#include "widgets/Dialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QScreen>

ProgramStart::ProgramStart(Dialogs& dialogs, Options options)
    : m_dialogs(dialogs)
    , m_options(std::move(options))
{
}

ProgramStart::~ProgramStart()
{
    // The screens work on the modules: the window and its screens go before them.
    m_mainWindow.reset();
}

bool ProgramStart::run()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icons/velmora-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("velmora"));

    // The program's place and version; a bad version file is reported and skips the update check.
    const QString folder =
        m_options.programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_options.programFolder;
    const auto version = ProgramIdentity::readLocalVersion(ProgramIdentity::localVersionFileName());
    m_program = ProgramIdentity(folder, version.version);
    if (!version.error.isEmpty()) {
        m_dialogs.error(version.error);
    } else if (m_options.updateCheck && runUpdateCheck(installedUpdateOptions(m_program), m_dialogs)) {
        // A newly installed version has been started: this one ends.
        m_exitStatus = 0;
        return false;
    }
    m_mainWindow = std::make_unique<MainWindow>(m_program, m_dialogs);

    // The Data folder beside the program, or the user's own when the program stands in a system
    // folder (an installed package); there the first start makes the database it ships.
    const QString dataHome = InstallLayout::dataHome(m_program.programFolder());
    bool forcedReadOnly = false;
    if (dataHome != m_program.programFolder()) {
        const ShippedDatabase::Preparation prepared =
            ShippedDatabase::prepareDataFolder(dataHome, m_program.sharedFolder() + QStringLiteral("seed"));
        if (!prepared.error.isEmpty())
            m_dialogs.error(prepared.error);
        if (!prepared.ok) {
            m_mainWindow.reset();
            m_exitStatus = 1;
            return false;
        }
        forcedReadOnly = prepared.readOnly;
    }

    m_dataModule = std::make_unique<DataModule>();
    QObject::connect(m_dataModule.get(), &DataModule::errorOccurred, m_dataModule.get(),
                     [this](const QString& text) { m_dialogs.reportError(text); });
    // With the school's server many stations share one database: no folder to lock, and the server
    // is backed up where it runs.
    const bool onServer = QFileInfo::exists(ServerSettings::filePath(dataHome));
    m_dataLock = std::make_unique<DataFolderLock>(DataModule::databasePath(dataHome));
    if (!onServer && !forcedReadOnly)
        DatabaseStartup::lockDataFolder(*m_dataLock, m_dialogs);
    m_backups = std::make_unique<AutomaticBackups>(DataModule::databasePath(dataHome));
    if (!onServer && !forcedReadOnly) {
        m_dataModule->setAutomaticBackups(m_backups.get());
        DatabaseStartup::reportBackupFailures(*m_backups, m_dialogs);
    }
    MainWindow* mainWindow = m_mainWindow.get();
    DataModule* dataModule = m_dataModule.get();
    const QString title = mainWindow->windowTitle();
    if (forcedReadOnly) {
        dataModule->startReadOnly(dataHome);
        mainWindow->setWindowTitle(title + BackupTexts::readOnlyCaption());
    } else if (DatabaseStartup::start(*dataModule, dataHome, *m_backups, m_dialogs).readOnly) {
        mainWindow->setWindowTitle(title + BackupTexts::readOnlyCaption());
    }
    // A backup restored from the settings screen ends the read-only state.
    QObject::connect(dataModule, &DataModule::reopened, mainWindow, [mainWindow, dataModule, title] {
        mainWindow->setWindowTitle(dataModule->isReadOnly() ? title + BackupTexts::readOnlyCaption() : title);
    });

    m_reportModule = std::make_unique<ReportModule>(dataModule);
    registerScreens(*mainWindow, dataModule, m_reportModule.get());
    return true;
}

void ProgramStart::showMainWindow()
{
    // Without a window manager a maximise request is not honoured: start at the screen's size.
    if (const QScreen* screen = m_mainWindow->screen())
        m_mainWindow->setGeometry(screen->availableGeometry());
    m_mainWindow->showMaximized();
}
