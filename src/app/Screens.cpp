#include "Screens.h"

#include "MainWindow.h"
#include "data/DataModule.h"
#include "exams/ExamDefinitionsScreen.h"
#include "reports/ReportsScreen.h"

void registerScreens()
{
    MainWindow::registerScreen(QStringLiteral("KTTSNVFRM"), [] { return new ExamDefinitionsScreen(DM); });
    MainWindow::registerScreen(QStringLiteral("KTTRAPFrm"), [] { return new ReportsScreen(DM); });
}
