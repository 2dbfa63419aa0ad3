/*
 * Lays the texts of a report document out as table cells, with rows and columns derived from the
 * edges of their rectangles. Column edges are gathered over the whole document so that a column
 * number means the same on each page, while rows belong to one page. Cells and pictures keep
 * pointers into the document, which must outlive the grid unchanged.
 */
#include "reports/engine/LayoutGrid.h"

#include <algorithm>

namespace report {

namespace {

constexpr qreal kSnap = 15;

QVector<qreal> edgesOf(QVector<qreal> values)
{
    // Distance is measured from the last edge kept, not from the previous value: 100, 110, 116
    // give the edges 100 and 116.
    std::sort(values.begin(), values.end());
    QVector<qreal> edges;
    for (qreal v : values)
        if (edges.isEmpty() || v - edges.last() > kSnap)
            edges << v;
    return edges;
}

bool isCellText(const Primitive& p)
{
    return p.kind == Primitive::Kind::Text && !p.text().isEmpty();
}

} // namespace

int LayoutGrid::indexOf(const QVector<qreal>& edges, qreal v)
{
    // The last edge at or before v (within the snap distance).
    const auto it = std::upper_bound(edges.begin(), edges.end(), v + kSnap);
    // Without edges, or with v before the first one, the result is 0.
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
            // A text whose top and bottom snap to the same edge still takes one row.
            c.rowSpan = std::max(1, indexOf(out.rows, p.rect.bottom()) - c.row);
            c.colSpan = std::max(1, columnOf(p.rect.right()) - c.col);
            out.cells << c;
        }
        // Stable, so that among texts of one cell the first in page order stays in front and
        // survives below.
        std::stable_sort(out.cells.begin(), out.cells.end(), [](const Cell& a, const Cell& b) {
            return a.row != b.row ? a.row < b.row : a.col < b.col;
        });
        // Two texts starting in the same cell: the later one is dropped rather than written over.
        QVector<Cell> unique;
        for (const Cell& c : std::as_const(out.cells))
            if (unique.isEmpty() || unique.last().row != c.row || unique.last().col != c.col)
                unique << c;
        out.cells = unique;
        m_pages << out;
    }
}

} // namespace report
