// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ReportData.h"
#include "ReportDocument.h"
#include "ReportTemplate.h"

#include <functional>

namespace report {

struct FillOptions {
    int scriptTimeoutMs = 2000; // a before-print script running longer is stopped
    // Called before each object of a band prints, with the object's name; the program uses it to
    // move a dataset in step with the row being printed.
    std::function<void(const QString& object, QVector<ReportDataset>& datasets)> beforeObject;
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
