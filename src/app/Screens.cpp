#include "Screens.h"

#include "MainWindow.h"
#include "data/DataModule.h"
#include "exams/ExamDefinitionsScreen.h"
#include "reading/ReadingWindow.h"

void registerScreens()
{
    MainWindow::registerScreen(QStringLiteral("KTTSNVFRM"), [] { return new ExamDefinitionsScreen(DM); });
    MainWindow::registerScreen(QStringLiteral("KTTOkuFrm"), [] { return new ReadingWindow(DM); });
}
