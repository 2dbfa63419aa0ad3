// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report_engine/ReportFiller.h"

// Small helpers for building templates and reading filled documents in tests.
namespace testing {

using namespace report;

// Builds report objects, bands and variables for test templates in single calls, and turns a
// filled document back into strings that a test can compare. The builders set the fields given as
// arguments and leave the others at their defaults. The readers walk the document's pages, errors
// or band runs in stored order, so an expectation can be a plain list or one line of text.
inline ReportObject text(const QString& name, const QString& content, QRect geometry)
{
    ReportObject o;
    o.name = name;
    o.text = content;
    o.geometry = geometry;
    return o;
}

inline Band band(BandKind kind, const QString& name, int height, QVector<ReportObject> objects = {})
{
    Band b;
    b.kind = kind;
    b.name = name;
    b.height = height;
    b.objects = std::move(objects);
    return b;
}

// With no scope given the aggregate runs over the whole report; a group or page total has to name
// its reset.
inline Variable aggregate(const QString& name, AggregateKind kind, const QString& expression,
                          ResetScope reset = ResetScope::Report)
{
    Variable v;
    v.name = name;
    v.aggregate = kind;
    v.expression = expression;
    v.reset = reset;
    return v;
}

// Rows of a dataset "D" with the given fields.
inline ReportDataset rows(const QStringList& fields, const QVector<QVector<QVariant>>& values)
{
    return ReportDataset(QStringLiteral("D"), fields, values);
}

// The texts that `object` printed, in page order.
inline QStringList textsOf(const ReportDocument& doc, const QString& object)
{
    QStringList out;
    for (const DocPage& page : doc.pages)
        for (const Primitive& p : page.items)
            if (p.object == object)
                out << p.text();
    return out;
}

inline QStringList errorTexts(const ReportDocument& doc)
{
    QStringList out;
    for (const ReportError& e : doc.errors)
        out << e.object + QLatin1String(": ") + e.message;
    return out;
}

// The band runs page by page, e.g. "ph d0 d1 pf | ph d2 pf".
inline QString layout(const ReportDocument& doc)
{
    // One string per page, empty at first, so a page without band runs still shows as an empty
    // place between the bars.
    QStringList pages(doc.pageCount());
    for (const BandRun& run : doc.runs) {
        QString token;
        switch (run.kind) {
        case BandKind::ReportTitle:
            token = QStringLiteral("t");
            break;
        case BandKind::PageHeader:
            token = QStringLiteral("ph");
            break;
        case BandKind::GroupHeader:
            token = QStringLiteral("gh");
            break;
        case BandKind::Data:
            // The row number is part of the token, so a skipped, repeated or reordered row changes
            // the layout text.
            token = QStringLiteral("d%1").arg(run.row);
            break;
        case BandKind::GroupFooter:
            token = QStringLiteral("gf");
            break;
        case BandKind::PageFooter:
            token = QStringLiteral("pf");
            break;
        case BandKind::ReportSummary:
            token = QStringLiteral("s");
            break;
        }
        // run.page is a zero-based index and must be below pageCount(). The space goes before a
        // token unless it is the page's first.
        pages[run.page] += (pages[run.page].isEmpty() ? QString() : QStringLiteral(" ")) + token;
    }
    return pages.join(QLatin1String(" | "));
}

} // namespace testing
