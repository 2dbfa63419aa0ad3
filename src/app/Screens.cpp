#include "Screens.h"

#include "MainWindow.h"
#include "data/DataModule.h"
#include "exams/ExamDefinitionsScreen.h"
#include "reading/ReadingWindow.h"
#include "reports/ReportModule.h"
#include "reports/ReportsScreen.h"
#include "settings/SettingsScreen.h"
#include "students/StudentsScreen.h"

void registerScreens(MainWindow& window, DataModule* dm, ReportModule* reports)
{
    window.setDataModule(dm);
    window.registerScreen(QStringLiteral("KTTSNVFRM"), [dm] { return new ExamDefinitionsScreen(dm); });
    window.registerScreen(QStringLiteral("KTTOkuFrm"), [dm] { return new ReadingWindow(dm); });
    window.registerScreen(QStringLiteral("OgrFrm"), [dm] { return new StudentsScreen(dm); });
    window.registerScreen(QStringLiteral("Ayar"), [dm] { return new SettingsScreen(dm); });
    window.registerScreen(QStringLiteral("KTTRAPFrm"), [reports] { return new ReportsScreen(reports); });
}
