// The entry: the main window first (it sets the process-wide values), then the data module and
// the report module, then the message loop; the main window's first showing asks for the password.
#include "app/Dialogs.h"
#include "app/MainUnt.h"
#include "app/MessageDialogs.h"
#include "app/ProgramGlobals.h"
#include "app/Screens.h"
#include "app/VelmoraApplication.h"
#include "data/DmFrm.h"
#include "reports/RmFrm.h"

#include <QDateTime>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

int main(int argc, char* argv[])
{
    VelmoraApplication app(argc, argv);
    MessageDialogs messageDialogs;
    setDialogs(&messageDialogs);

    registerScreens();
    auto* mainWindow = new TMain;
    Main = mainWindow;

    TDM dataModule;
    DM = &dataModule;
    QObject::connect(&dataModule, &TDM::errorOccurred, &reportError);
    dataModule.start(ProgramGlobals::programFolder());

    TRM reportModule;
    RM = &reportModule;

    // Start-up measurement: print the wall-clock time at which the main window is on screen.
    if (qEnvironmentVariableIsSet("VELMORA_STARTUP_PROBE")) {
        mainWindow->setEntryRequired(false);
        QTimer::singleShot(0, mainWindow, [] {
            QTextStream(stdout) << "main-window-shown-ms " << QDateTime::currentMSecsSinceEpoch() << Qt::endl;
            QTimer::singleShot(100, qApp, [] { QCoreApplication::exit(0); });
        });
    }
    // Without a window manager a maximise request is not honoured: start at the screen's size.
    if (const QScreen* screen = mainWindow->screen())
        mainWindow->setGeometry(screen->availableGeometry());
    mainWindow->showMaximized();
    const int result = app.exec();
    delete mainWindow;
    Main = nullptr;
    RM = nullptr;
    return result;
}
