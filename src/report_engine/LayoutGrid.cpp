// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LayoutGrid.h"

#include <QHash>

#include <algorithm>

namespace report {

namespace {

constexpr qreal kSnap = 15;

QVector<qreal> edgesOf(QVector<qreal> values)
{
    std::sort(values.begin(), values.end());
    QVector<qreal> edges;
    for (qreal v : values)
        if (edges.isEmpty() || v - edges.last() > kSnap)
            edges << v;
    return edges;
}

bool isCellText(const Primitive& p)
{
    // A bar code's text under its bars is what a table or a text can carry of it.
    return (p.kind == Primitive::Kind::Text || p.kind == Primitive::Kind::Barcode) && !p.text().isEmpty();
}

// Cells sorted by row and column in, cells that share no grid cell out.
QVector<LayoutGrid::Cell> withoutOverlaps(const QVector<LayoutGrid::Cell>& cells, int columnCount)
{
    QHash<QPair<int, int>, int> owner; // grid cell -> index in `out`
    QVector<LayoutGrid::Cell> out;
    // First every text gets a start cell of its own, so that spans can give way to them.
    for (LayoutGrid::Cell c : cells) {
        int col = c.col;
        while (col < columnCount && owner.contains({c.row, col}))
            ++col;
        if (col >= columnCount) {
            out[owner.value({c.row, c.col})].joined << c.item->text();
            continue;
        }
        c.col = col;
        owner.insert({c.row, c.col}, int(out.size()));
        out << c;
    }
    // Then spans grow over free cells only, earlier texts first.
    for (int i = 0; i < out.size(); ++i) {
        LayoutGrid::Cell& c = out[i];
        auto freeFor = [&](int row, int col) {
            const auto it = owner.constFind({row, col});
            return col < columnCount && (it == owner.constEnd() || *it == i);
        };
        int cols = 1;
        while (cols < c.colSpan && freeFor(c.row, c.col + cols))
            ++cols;
        int rows = 1;
        for (; rows < c.rowSpan; ++rows) {
            bool free = true;
            for (int k = 0; k < cols && free; ++k)
                free = freeFor(c.row + rows, c.col + k);
            if (!free)
                break;
        }
        c.colSpan = cols;
        c.rowSpan = rows;
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < cols; ++k)
                owner.insert({c.row + r, c.col + k}, i);
    }
    return out;
}

} // namespace

int LayoutGrid::indexOf(const QVector<qreal>& edges, qreal v)
{
    // The last edge at or before v (within the snap distance).
    const auto it = std::upper_bound(edges.begin(), edges.end(), v + kSnap);
    return std::max(0, int(it - edges.begin()) - 1);
}

LayoutGrid::LayoutGrid(const ReportDocument& doc)
{
    QVector<qreal> xs;
    for (const DocPage& page : doc.pages)
        for (const Primitive& p : page.items)
            if (isCellText(p))
                xs << p.rect.left() << p.rect.right();
    m_columns = edgesOf(xs);
    for (const DocPage& page : doc.pages) {
        Page out;
        QVector<qreal> ys;
        for (const Primitive& p : page.items)
            if (isCellText(p))
                ys << p.rect.top() << p.rect.bottom();
        out.rows = edgesOf(ys);
        for (const Primitive& p : page.items) {
            if (p.kind == Primitive::Kind::Image)
                out.pictures << &p;
            if (!isCellText(p))
                continue;
            Cell c;
            c.item = &p;
            c.row = indexOf(out.rows, p.rect.top());
            c.col = columnOf(p.rect.left());
            c.rowSpan = std::max(1, indexOf(out.rows, p.rect.bottom()) - c.row);
            c.colSpan = std::max(1, columnOf(p.rect.right()) - c.col);
            out.cells << c;
        }
        std::stable_sort(out.cells.begin(), out.cells.end(), [](const Cell& a, const Cell& b) {
            return a.row != b.row ? a.row < b.row : a.col < b.col;
        });
        out.cells = withoutOverlaps(out.cells, std::max(1, int(m_columns.size()) - 1));
        m_pages << out;
    }
}

} // namespace report
