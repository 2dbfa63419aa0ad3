// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportFiller.h"

#include "FillRun.h"

#include <cmath>

namespace report {

ReportFiller::ReportFiller(const ReportTemplate& t, QVector<ReportDataset> datasets, FillOptions options)
    : m_template(t)
    , m_datasets(std::move(datasets))
    , m_options(options)
{
}

namespace {

// The share a design wider than its paper's printable width must shrink to: 1 when it fits.
qreal fitFactor(const ReportTemplate& t)
{
    int designWidth = 0;
    for (const Band& band : t.bands)
        for (const ReportObject& o : band.objects)
            designWidth = std::max(designWidth, o.geometry.right() + 1);
    const int printable = t.page.width() - t.page.marginLeft - t.page.marginRight;
    return designWidth > printable + 5 && printable > 0 ? qreal(printable) / designWidth : 1.0;
}

// The page a design is filled on when it must shrink by `factor`: the paper and margins as large as
// they are at the design's own scale.
PageSetup enlarged(PageSetup page, qreal factor)
{
    const auto grow = [factor](int length) { return int(std::floor(length / factor)); };
    page.paperWidth = grow(page.paperWidth);
    page.paperHeight = grow(page.paperHeight);
    page.marginLeft = grow(page.marginLeft);
    page.marginTop = grow(page.marginTop);
    page.marginRight = grow(page.marginRight);
    page.marginBottom = grow(page.marginBottom);
    return page;
}

// Brings a document filled on an enlarged page down to the paper: every position, size, font and
// line by the same factor, so texts keep the lines they were broken into.
void shrinkDocument(ReportDocument& doc, qreal factor, QSizeF paper)
{
    for (DocPage& page : doc.pages) {
        page.size = paper;
        for (Primitive& p : page.items) {
            p.rect = QRectF(p.rect.topLeft() * factor, p.rect.size() * factor);
            if (p.font.pointSizeF() > 0)
                p.font.setPointSizeF(p.font.pointSizeF() * factor);
            p.lineHeight *= factor;
            p.frameWidth *= factor;
        }
    }
    for (BandRun& run : doc.runs) {
        run.top *= factor;
        run.height *= factor;
    }
    for (OutlineEntry& entry : doc.outline)
        entry.top *= factor;
}

} // namespace

ReportDocument ReportFiller::fill()
{
    // A design wider than the paper set for it (an A4 list on A5) is printed smaller, whole.
    const qreal factor = fitFactor(m_template);
    if (factor < 1.0) {
        ReportTemplate enlargedPage = m_template;
        enlargedPage.page = enlarged(m_template.page, factor);
        ReportDocument doc = FillRun(enlargedPage, m_datasets, m_options).run();
        shrinkDocument(doc, factor, QSizeF(m_template.page.width(), m_template.page.height()));
        return doc;
    }
    return FillRun(m_template, m_datasets, m_options).run();
}

} // namespace report
