#include "Screens.h"

#include "MainUnt.h"
#include "data/DmFrm.h"
#include "exams/KTTSNVunt.h"

void registerScreens()
{
    TMain::registerScreen(QStringLiteral("KTTSNVFRM"), [] { return new TKTTSNVFRM(DM); });
}
