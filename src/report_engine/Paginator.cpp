// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Paginator.h"

#include "TextMeasurer.h"

#include <algorithm>

namespace report {

Paginator::Paginator(ReportDocument* doc, const PageSetup& page, qreal footerReserve, Hooks hooks)
    : m_doc(doc)
    , m_page(page)
    , m_reserve(footerReserve)
    , m_hooks(std::move(hooks))
{
}

void Paginator::begin(int nextRow)
{
    m_doc->pages.append({QSizeF(m_page.width(), m_page.height()), {}});
    m_y = m_page.marginTop;
    m_bottom = m_page.height() - m_page.marginBottom - m_reserve;
    m_contentStart = m_y;
    if (m_hooks.pageStarted)
        m_hooks.pageStarted(m_doc->pages.size() == 1, nextRow);
    m_contentStart = m_y;
}

void Paginator::finish()
{
    if (m_hooks.pageEnding)
        m_hooks.pageEnding();
}

void Paginator::newPage(int nextRow)
{
    finish();
    begin(nextRow);
}

void Paginator::append(const BandInstance& inst, qreal top)
{
    DocPage& page = m_doc->pages.last();
    BandRun run{inst.band ? inst.band->kind : BandKind::Data,
                inst.band ? inst.band->name : QString(),
                inst.row,
                pageIndex(),
                top,
                inst.height,
                int(page.items.size()),
                int(inst.items.size())};
    for (Primitive p : inst.items) {
        p.rect.translate(m_page.marginLeft, top);
        page.items << std::move(p);
    }
    m_doc->runs << run;
    if (m_hooks.placed)
        m_hooks.placed(inst);
}

void Paginator::placeDirect(const BandInstance& inst)
{
    append(inst, m_y);
    m_y += inst.height;
}

void Paginator::placeFooter(const BandInstance& inst)
{
    append(inst, m_page.height() - m_page.marginBottom - inst.height);
}

void Paginator::place(BandInstance inst)
{
    int pieces = 0;
    for (;;) {
        if (inst.height <= remaining() + 0.01) {
            placeDirect(inst);
            return;
        }
        // A band that fits on a fresh page goes there whole; a taller one is split from here on.
        if (inst.height <= bodyHeight() + 0.01 && pageHasContent()) {
            newPage(inst.dataRow);
            continue;
        }
        const qreal cut = safeCut(inst, remaining());
        if (cut < 1 && pageHasContent()) {
            newPage(inst.dataRow);
            continue;
        }
        // On an empty page a cut that would leave a rest no shorter than the band (a header that
        // fills the page, a picture taller than the page, a line taller than the room, a sliver of
        // room) could never end: the band is clipped to the room there is, once, and paging goes
        // on with the next band.
        // A band longer than any report needs (a damaged design: an object kilometres tall) stops
        // after a bounded number of pages instead of filling the memory with pages.
        if ((!pageHasContent() && cut - TextMeasurer::padY < kMinimumProgress) || pieces >= kMaximumPieces) {
            placeDirect(split(inst, std::max<qreal>(0, remaining())).first);
            return;
        }
        auto [head, tail] = split(inst, cut);
        ++pieces;
        placeDirect(head);
        newPage(inst.dataRow);
        inst = std::move(tail);
    }
}

void Paginator::placeChain(QVector<BandInstance> chain)
{
    qreal total = 0;
    for (const BandInstance& b : chain)
        total += b.height;
    if (total > remaining() + 0.01 && pageHasContent() && total <= bodyHeight() + 0.01)
        newPage(firstRow(chain));
    for (BandInstance& b : chain)
        place(std::move(b));
}

int Paginator::firstRow(const QVector<BandInstance>& bands)
{
    for (const BandInstance& b : bands)
        if (b.dataRow >= 0)
            return b.dataRow;
    return -1;
}

qreal Paginator::safeCut(const BandInstance& inst, qreal avail) const
{
    // Lower the cut until no text line and no picture is cut through.
    qreal cut = avail;
    bool moved = true;
    while (moved) {
        moved = false;
        for (const Primitive& p : inst.items) {
            if (!(p.rect.top() < cut - 0.01 && p.rect.bottom() > cut + 0.01))
                continue;
            qreal boundary = p.rect.top();
            if (p.kind == Primitive::Kind::Text && p.rotation == 0 && p.lineHeight > 0) {
                const int fit = int((cut - p.rect.top() - TextMeasurer::padY) / p.lineHeight + 1e-6);
                if (fit > 0)
                    boundary = p.rect.top() + TextMeasurer::padY + fit * p.lineHeight;
            } else if (p.kind == Primitive::Kind::Box || p.kind == Primitive::Kind::Line) {
                continue; // boxes and lines are cut in two
            }
            if (boundary < cut - 0.01) {
                cut = boundary;
                moved = true;
            }
        }
    }
    return cut;
}

QPair<BandInstance, BandInstance> Paginator::split(const BandInstance& inst, qreal cut)
{
    BandInstance head = inst, tail = inst;
    head.items.clear();
    tail.items.clear();
    tail.pageValues.clear(); // the row counts once, on the page where it starts
    head.height = cut;
    // The rest starts with the same inner gap as a text's first line, so that its lines keep their
    // distance to the box's top on the next page too.
    const qreal gap = TextMeasurer::padY;
    tail.height = inst.height - cut + gap;
    for (const Primitive& p : inst.items) {
        if (p.rect.bottom() <= cut + 0.01) {
            head.items << p;
            continue;
        }
        if (p.rect.top() >= cut - 0.01) {
            Primitive q = p;
            q.rect.translate(0, gap - cut);
            tail.items << q;
            continue;
        }
        Primitive a = p, b = p;
        a.rect.setBottom(cut);
        b.rect.setTop(cut - gap);
        b.rect.translate(0, gap - cut);
        if (p.kind == Primitive::Kind::Text) {
            const int fit = std::clamp(
                int((cut - p.rect.top() - TextMeasurer::padY) / std::max<qreal>(1, p.lineHeight) + 1e-6), 0,
                int(p.lines.size()));
            a.lines = p.lines.mid(0, fit);
            b.lines = p.lines.mid(fit);
            a.align = b.align = (p.align & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
            a.frameSides &= ~8;
            b.frameSides &= ~2;
        } else if (p.kind == Primitive::Kind::Box) {
            a.frameSides &= ~8;
            b.frameSides &= ~2;
        }
        head.items << a;
        tail.items << b;
    }
    return {head, tail};
}

} // namespace report
