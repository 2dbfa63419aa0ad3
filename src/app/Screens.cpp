#include "Screens.h"

#include "MainWindow.h"
#include "data/DataModule.h"
#include "exams/ExamDefinitionsScreen.h"

void registerScreens()
{
    MainWindow::registerScreen(QStringLiteral("KTTSNVFRM"), [] { return new ExamDefinitionsScreen(DM); });
}
