#pragma once

#include "reports/engine/ReportData.h"
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportTemplate.h"

namespace report {

struct FillOptions {
    int scriptTimeoutMs = 2000; // a before-print script running longer is stopped
};

// Fills a template with data into a document: the report title, page headers and footers, the
// data band once per row of its dataset with group headers and footers around key changes, and
// the report summary. Each run has its own script engine; errors end up in the document.
class ReportFiller {
public:
    ReportFiller(const ReportTemplate& t, QVector<ReportDataset> datasets, FillOptions options = {});
    ReportDocument fill();

private:
    const ReportTemplate& m_template;
    QVector<ReportDataset> m_datasets;
    FillOptions m_options;
};

} // namespace report
