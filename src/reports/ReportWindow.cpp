#include "ReportWindow.h"

#include "reports/ReportModule.h"
#include "reports/ReportPreview.h"

namespace ReportWindow {

void show(const QString& kind, QWidget* parent)
{
    if (!RM || !RM->definition(kind))
        return;
    // The data as it stands now is kept for the run, so that a new page setup prepares the same
    // report on other paper.
    const report::ReportTemplate design = *RM->definition(kind);
    const QVector<report::ReportDataset> data = RM->datasets();
    const report::FillOptions options = ReportModule::fillOptions(kind);
    ReportPreview preview(report::ReportFiller(design, data, options).fill(), parent);
    preview.setObjectName(QStringLiteral("reportPreview"));
    preview.setRepaginate(design.page, [design, data, options](const report::PageSetup& page) {
        report::ReportTemplate t = design;
        t.page = page;
        return report::ReportFiller(t, data, options).fill();
    });
    preview.exec();
}

} // namespace ReportWindow
