#include "Screens.h"

#include "MainWindow.h"
#include "data/DataModule.h"
#include "exams/ExamDefinitionsScreen.h"
#include "reading/ReadingWindow.h"
#include "settings/SettingsScreen.h"
#include "students/StudentsScreen.h"
#include "reports/ReportsScreen.h"

void registerScreens()
{
    MainWindow::registerScreen(QStringLiteral("KTTSNVFRM"), [] { return new ExamDefinitionsScreen(DM); });
    MainWindow::registerScreen(QStringLiteral("KTTOkuFrm"), [] { return new ReadingWindow(DM); });
    MainWindow::registerScreen(QStringLiteral("OgrFrm"), [] { return new StudentsScreen(DM); });
    MainWindow::registerScreen(QStringLiteral("Ayar"), [] { return new SettingsScreen(DM); });
    MainWindow::registerScreen(QStringLiteral("KTTRAPFrm"), [] { return new ReportsScreen(DM); });
}
