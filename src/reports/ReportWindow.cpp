#include "ReportWindow.h"

#include "reports/ReportModule.h"
#include "reports/ReportPreview.h"

namespace ReportWindow {

void show(const QString& kind, QWidget* parent)
{
    if (!RM || !RM->definition(kind))
        return;
    ReportPreview preview(RM->fill(kind), parent);
    preview.setObjectName(QStringLiteral("reportPreview"));
    preview.exec();
}

} // namespace ReportWindow
