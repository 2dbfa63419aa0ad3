// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Aggregates.h"
#include "BandRenderer.h"
#include "Paginator.h"
#include "ReportFiller.h"

namespace report {

// One fill of a template, what ReportFiller does on the page it chose: the state of the run
// (the script engine, the aggregates, the group keys of every row, the open groups, the bands on
// their way to the page and the outline entries waiting for their page) and the steps the
// paginator calls back into. Made, run once, thrown away.
class FillRun {
public:
    // The datasets the template names and the caller did not give are added empty (with an
    // error in the document); the data band's dataset moves row by row while the run lasts.
    FillRun(const ReportTemplate& t, QVector<ReportDataset>& datasets, const FillOptions& options);
    ReportDocument run();

private:
    static ReportDocument openDocument(const ReportTemplate& t, QVector<ReportDataset>& datasets);
    void readGroupKeys();
    void compileOutlines();
    Paginator::Hooks hooks();

    // What the paginator calls back.
    void startPage(bool first, int nextRow);
    void endPage();
    void placed(const BandInstance& inst);

    // Bands on their way to the page: a group header waits for the band after it (never
    // orphaned), a keep-together group waits until its footer.
    void submit(BandInstance inst);
    void openGroup(int g);
    void closeGroup(int g);
    void fillRow(int r);
    // The row's values of the aggregates; those reset per page travel with the row's band and
    // count on the page it lands on.
    QVector<QPair<int, double>> addRowValues();

    const ReportTemplate& m_t;
    QVector<ReportDataset>& m_datasets;
    ReportDocument m_doc;
    ExpressionEngine m_engine;
    Aggregates m_aggs;
    BandRenderer m_renderer;
    QVector<Expr> m_aggExprs;

    const Band* m_dataBand;
    const Band* m_pageHeader;
    const Band* m_pageFooter;
    const Band* m_title;
    int m_dataDs = -1;
    int m_rows = 0;
    int m_levels;
    // Group keys of every row, read once, so that a group footer still sees its own last row.
    QVector<QStringList> m_keys;

    // Outline texts of the groups marked as outline entries; a nested entry sits one level below
    // the nearest marked group around it.
    QVector<CompiledText> m_outlineTexts;
    QVector<int> m_outlineLevel;
    QVector<OutlineEntry> m_pendingOutline;
    QVector<int> m_outlineWaiting; // entries of groups without a header, waiting for the next band

    QVector<BandInstance> m_lastHeader;
    QVector<bool> m_headerPlaced;
    QVector<bool> m_groupOpen;
    QVector<int> m_groupDeferredFrom;
    QVector<int> m_pageDeferred;

    Paginator m_pag;
    QVector<BandInstance> m_chain;
    QVector<BandInstance> m_buffer;
    int m_buffering = -1; // the keep-together group being held back
};

} // namespace report
