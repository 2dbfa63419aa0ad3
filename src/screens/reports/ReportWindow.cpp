// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportWindow.h"

#include "data/Fields.h"

#include "data/DataModule.h"
#include "logic/reports/ReportKinds.h"
#include "logic/reports/ReportModule.h"
#include "ReportPreview.h"
#include "screens/reports/designer/ReportDesigner.h"

namespace ReportWindow {

bool editDesign(ReportModule& reports, const QString& kind, Dialogs& dialogs, QWidget* parent,
                report::ReportDocument* doc)
{
    report::ReportTemplate* definition = reports.definition(kind);
    if (!definition)
        return false;
    ReportDesigner designer(
        *definition, [&reports] { return reports.datasets(); }, dialogs, reports.fillOptions(kind), parent);
    if (designer.exec() != QDialog::Accepted)
        return false;
    const report::ReportTemplate edited = designer.result();
    if (edited.save() == definition->save())
        return false;
    // The edits stay in the kind's definition in memory, as after the design dialog's designer;
    // only that dialog's save puts them into a stored design.
    *definition = edited;
    *doc = reports.fill(kind);
    return true;
}

QString exportName(const QVector<report::ReportDataset>& data, const QString& kind)
{
    // The report's caption and the code of the exam it shows: "GENEL DERECE LİSTESİ FEN-01".
    const ReportKinds::Kind* k = ReportKinds::find(kind);
    QString name = k ? QString::fromUtf8(k->caption) : kind;
    for (const report::ReportDataset& d : data) {
        if (d.name() != QLatin1String("Sınav Tanımları") || d.rowCount() == 0)
            continue;
        const QString exam = d.value(d.fieldIndex(Fields::Exams::code)).toString().trimmed();
        if (!exam.isEmpty())
            name += QLatin1Char(' ') + exam;
    }
    return name;
}

void show(ReportModule& reports, const QString& kind, Dialogs& dialogs, QWidget* parent)
{
    if (!reports.definition(kind))
        return;
    // The data as it stands now is kept for the run, so that a new page setup prepares the same
    // report on other paper.
    const report::ReportTemplate design = *reports.definition(kind);
    const QVector<report::ReportDataset> data = reports.datasets();
    const report::FillOptions options = reports.fillOptions(kind);
    ReportPreview preview(report::ReportFiller(design, data, options).fill(), dialogs, parent);
    preview.setObjectName(QStringLiteral("reportPreview"));
    preview.setFileNameHint(exportName(data, kind));
    preview.setEditHandler([&reports, kind, &dialogs](QWidget* owner, report::ReportDocument* doc) {
        return editDesign(reports, kind, dialogs, owner, doc);
    });
    preview.setRepaginate(design.page, [&reports, kind, data, options](const report::PageSetup& page) {
        // The definition as it stands then, with the edits of the preview's edit button.
        report::ReportTemplate t = *reports.definition(kind);
        t.page = page;
        return report::ReportFiller(t, data, options).fill();
    });
    preview.exec();
}

} // namespace ReportWindow
