// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry: the application, the dialogs, then the start (the main window, the data module and
// the report module, in order), then the message loop; the main window's first showing asks for
// the password.
#include "MainWindow.h"
#include "MessageDialogs.h"
#include "ProgramStart.h"
#include "VelmoraApplication.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>

int main(int argc, char* argv[])
{
    VelmoraApplication app(argc, argv);
    MessageDialogs messageDialogs;
    app.setErrorDialogs(&messageDialogs);

    ProgramStart::Options options;
#ifdef VELMORA_NO_UPDATE_CHECK
    options.updateCheck = false; // a package manager updates this build
#endif
    ProgramStart start(messageDialogs, options);
    if (!start.run())
        return start.exitStatus();
    MainWindow* mainWindow = start.mainWindow();
    start.showMainWindow();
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
    return app.exec();
}
