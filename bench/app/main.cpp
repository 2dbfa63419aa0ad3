// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up benchmark's program: the program's own start on the installation named by the first
// argument, without the password; it prints the wall-clock time at which the main window is on
// screen and ends. bench/app/startup.sh times it.
#include "shell/MainWindow.h"
#include "shell/MessageDialogs.h"
#include "shell/ProgramStart.h"
#include "shell/VelmoraApplication.h"

#include <QDateTime>
#include <QTextStream>
#include <QTimer>

int main(int argc, char* argv[])
{
    VelmoraApplication app(argc, argv);
    MessageDialogs messageDialogs;
    app.setErrorDialogs(&messageDialogs);

    ProgramStart::Options options;
    if (argc > 1)
        options.programFolder = QString::fromLocal8Bit(argv[1]);
    ProgramStart start(messageDialogs, options);
    if (!start.run())
        return start.exitStatus();
    MainWindow* mainWindow = start.mainWindow();
    mainWindow->setEntryRequired(false);
    QTimer::singleShot(0, mainWindow, [] {
        QTextStream(stdout) << "main-window-shown-ms " << QDateTime::currentMSecsSinceEpoch() << Qt::endl;
        QTimer::singleShot(100, qApp, [] { QCoreApplication::exit(0); });
    });
    start.showMainWindow();
    return app.exec();
}
