// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BandInstance.h"

#include <functional>

namespace report {

// Lays band instances onto pages: breaks pages where the next band does not fit above the space
// reserved for the page footer, moves a chain of bands that must stay together to a new page
// once, and splits a band taller than a page at its text lines.
class Paginator {
public:
    struct Hooks {
        // Fill the page header and reprinted headers; nextRow is the data row of the first band
        // that goes onto the page (-1 when unknown), so the header reads the page's first row.
        std::function<void(bool first, int nextRow)> pageStarted;
        std::function<void()> pageEnding; // fill the page footer
        std::function<void(const BandInstance&)> placed;
    };

    Paginator(ReportDocument* doc, const PageSetup& page, qreal footerReserve, Hooks hooks);

    void begin(int nextRow = -1);
    void finish();
    // Places at the current position, breaking and splitting as needed.
    void place(BandInstance inst);
    // Places a chain that must stay together: when it does not fit here but fits on a page of its
    // own, it starts a new page first; longer chains flow.
    void placeChain(QVector<BandInstance> chain);
    // Places without any break (page header, title, reprinted headers).
    void placeDirect(const BandInstance& inst);
    void placeFooter(const BandInstance& inst);
    void newPage(int nextRow = -1);
    static int firstRow(const QVector<BandInstance>& bands);
    // Content below this position counts as the page's content (after header and reprints).
    void markContentStart() { m_contentStart = m_y; }
    bool pageHasContent() const { return m_y > m_contentStart + 0.01; }
    qreal remaining() const { return m_bottom - m_y; }
    qreal bodyHeight() const { return m_bottom - m_contentStart; }
    int pageIndex() const { return int(m_doc->pages.size()) - 1; }

private:
    // A split must shorten a band by at least this much (a millimetre), or the band is clipped.
    static constexpr qreal kMinimumProgress = 10;
    // The most pages one band may run over; the rest of a longer one is clipped.
    static constexpr int kMaximumPieces = 200;
    void append(const BandInstance& inst, qreal top);
    qreal safeCut(const BandInstance& inst, qreal avail) const;
    static QPair<BandInstance, BandInstance> split(const BandInstance& inst, qreal cut);

    ReportDocument* m_doc;
    PageSetup m_page;
    qreal m_reserve;
    Hooks m_hooks;
    qreal m_y = 0;
    qreal m_bottom = 0;
    qreal m_contentStart = 0;
};

} // namespace report
