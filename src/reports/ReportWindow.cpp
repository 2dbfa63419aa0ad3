#include "ReportWindow.h"

#include "data/DataModule.h"
#include "reports/ReportKinds.h"
#include "reports/ReportModule.h"
#include "reports/ReportPreview.h"
#include "reports/designer/ReportDesigner.h"

namespace ReportWindow {

bool editDesign(const QString& kind, QWidget* parent, report::ReportDocument* doc)
{
    report::ReportTemplate* definition = RM ? RM->definition(kind) : nullptr;
    if (!definition)
        return false;
    ReportDesigner designer(
        *definition, [] { return RM->datasets(); }, ReportModule::fillOptions(kind), parent);
    if (designer.exec() != QDialog::Accepted)
        return false;
    const report::ReportTemplate edited = designer.result();
    if (edited.save() == definition->save())
        return false;
    // The edits stay in the kind's definition in memory, as after the design dialog's designer;
    // only that dialog's save puts them into a stored design.
    *definition = edited;
    *doc = RM->fill(kind);
    return true;
}

QString exportName(const QString& kind)
{
    // The report's caption and the chosen exam's code: "GENEL DERECE LİSTESİ FEN-01".
    const ReportKinds::Kind* k = ReportKinds::find(kind);
    QString name = k ? QString::fromUtf8(k->caption) : kind;
    if (DM && DM->TSnvTanim->isOpen() && !DM->TSnvTanim->isEmpty()) {
        const QString exam = DM->TSnvTanim->text(u"SinavKd").trimmed();
        if (!exam.isEmpty())
            name += QLatin1Char(' ') + exam;
    }
    return name;
}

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
    preview.setFileNameHint(exportName(kind));
    preview.setEditHandler(
        [kind](QWidget* owner, report::ReportDocument* doc) { return editDesign(kind, owner, doc); });
    preview.setRepaginate(design.page, [kind, data, options](const report::PageSetup& page) {
        // The definition as it stands then, with the edits of the preview's edit button.
        report::ReportTemplate t = *RM->definition(kind);
        t.page = page;
        return report::ReportFiller(t, data, options).fill();
    });
    preview.exec();
}

} // namespace ReportWindow
