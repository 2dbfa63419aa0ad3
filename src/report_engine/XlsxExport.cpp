// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Exporters.h"

#include "LayoutGrid.h"
#include "ValueFormatter.h"

#include <QBuffer>
#include <QHash>

#include <xlsxwriter.h>

namespace report {

namespace {

// Cell formats are shared by every cell that looks the same; libxlsxwriter owns them.
class FormatCache {
public:
    // The cache keeps bare pointers into the workbook, so it must not be used once workbook_close
    // has freed them.
    explicit FormatCache(lxw_workbook* wb)
        : m_wb(wb)
    {
    }
    // Looks the format up by a text key and creates it on the first request. Cells with equal keys
    // receive the same pointer, so a returned format must not be altered for one cell alone.
    lxw_format* get(const Primitive& p, bool number)
    {
        // Texts put -2 in the place of the decimals, so their decimals do not split the cache and
        // a text does not share the format of a number with 2 decimals. A missing background gives
        // 0, which no valid colour does, because rgb() sets the alpha byte to FF.
        const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                                .arg(p.font.family())
                                .arg(p.font.pointSizeF())
                                .arg(p.font.bold())
                                .arg(p.font.italic())
                                .arg(int(p.align))
                                .arg(number ? p.decimals : -2)
                                .arg(p.frameSides)
                                .arg(p.background.isValid() ? p.background.rgb() : 0u)
                                .arg(p.color.rgb());
        if (lxw_format* f = m_formats.value(key))
            return f;
        lxw_format* f = workbook_add_format(m_wb);
        format_set_font_name(f, p.font.family().toUtf8().constData());
        format_set_font_size(f, p.font.pointSizeF());
        if (p.font.bold())
            format_set_bold(f);
        if (p.font.italic())
            format_set_italic(f);
        // Removes the alpha byte, as the library expects plain RGB: FFFF0000 becomes FF0000.
        format_set_font_color(f, p.color.rgb() & 0xFFFFFF);
        // Right is tested first, then centre; other alignments, justified included, end up left.
        format_set_align(f, p.align & Qt::AlignRight     ? LXW_ALIGN_RIGHT
                            : p.align & Qt::AlignHCenter ? LXW_ALIGN_CENTER
                                                         : LXW_ALIGN_LEFT);
        // The library keeps horizontal and vertical alignment apart, so this second call does not
        // undo the first.
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        if (p.lines.size() > 1)
            format_set_text_wrap(f);
        // 2 decimals give "0.00" and 0 give "0"; a negative count leaves the general number format
        // in place.
        if (number && p.decimals >= 0)
            format_set_num_format(f, (p.decimals == 0
                                          ? QStringLiteral("0")
                                          : QStringLiteral("0.") + QString(p.decimals, QLatin1Char('0')))
                                         .toLatin1()
                                         .constData());
        if (p.background.isValid())
            format_set_bg_color(f, p.background.rgb() & 0xFFFFFF);
        // The sides are bits: 1 left, 2 top, 4 right, 8 bottom. A value of 5 draws left and right.
        if (p.frameSides & 1)
            format_set_left(f, LXW_BORDER_THIN);
        if (p.frameSides & 2)
            format_set_top(f, LXW_BORDER_THIN);
        if (p.frameSides & 4)
            format_set_right(f, LXW_BORDER_THIN);
        if (p.frameSides & 8)
            format_set_bottom(f, LXW_BORDER_THIN);
        m_formats.insert(key, f);
        return f;
    }

private:
    lxw_workbook* m_wb;
    QHash<QString, lxw_format*> m_formats;
};

// The paper of a page size in Excel's numbering (0: the printer's own).
int paperOf(QSizeF size)
{
    // Puts the shorter side first, so a landscape page matches the same paper as a portrait one.
    const QSizeF portrait(std::min(size.width(), size.height()), std::max(size.width(), size.height()));
    // Sizes are in tenths of a millimetre, and each side may be off by less than 1.5 mm.
    const auto near = [&](qreal w, qreal h) {
        return std::abs(portrait.width() - w) < 15 && std::abs(portrait.height() - h) < 15;
    };
    if (near(2100, 2970))
        return 9; // A4
    if (near(2970, 4200))
        return 8; // A3
    if (near(1480, 2100))
        return 11; // A5
    if (near(2159, 2794))
        return 1; // Letter
    if (near(2159, 3556))
        return 5; // Legal
    return 0;
}

// Prints as the report does, like the ODS export: its paper and orientation, margins that put the
// sheet where the report put its page, and one page wide (a spreadsheet program's wider columns
// never spill a page onto a second sheet of paper).
void setUpPages(lxw_worksheet* ws, const ReportDocument& doc, const LayoutGrid& grid)
{
    // A worksheet has one page setup, so the first page decides for the whole report; a document
    // without pages counts as A4 portrait.
    const QSizeF size = doc.pages.isEmpty() ? QSizeF(2100, 2970) : doc.pages.first().size;
    if (const int paper = paperOf(size))
        worksheet_set_paper(ws, uint8_t(paper));
    if (size.width() > size.height())
        worksheet_set_landscape(ws);
    else
        worksheet_set_portrait(ws);
    const QVector<qreal>& cols = grid.columns();
    // Collects the highest start and the tallest content of the pages, so that one pair of margins
    // can serve them all.
    qreal top = size.height(), height = 0;
    for (const LayoutGrid::Page& page : grid.pages())
        if (!page.rows.isEmpty()) {
            top = std::min(top, page.rows.first());
            height = std::max(height, page.rows.last() - page.rows.first());
        }
    // Without pages the loop leaves top at the page height, which the clamp below would turn into
    // a margin of half a page.
    if (grid.pages().isEmpty())
        top = 0;
    const qreal left = cols.isEmpty() ? 0 : std::clamp<qreal>(cols.first(), 0, size.width() / 2);
    // Leaves 20 units (2 mm) more room than the content needs. On a width of 2100 with columns
    // from 100 to 1900, the left margin is 100 and the right one 180, which gives 1820 units for
    // 1800 of content.
    const qreal right =
        cols.isEmpty() ? 0 : std::max<qreal>(0, size.width() - std::max(cols.last(), left) - 20);
    const qreal upper = std::clamp<qreal>(top, 0, size.height() / 2);
    const qreal lower = std::max<qreal>(0, size.height() - upper - height - 20);
    const auto inches = [](qreal tenthsOfMm) { return tenthsOfMm / 254.0; };
    worksheet_set_margins(ws, inches(left), inches(right), inches(upper), inches(lower));
    // One page wide; 0 lets the height take as many pages as it needs.
    worksheet_fit_to_pages(ws, 1, 0);
}

} // namespace

// Places the pages on one sheet by adding a running row offset, base, to the row numbers of each
// page's grid. Returns false with a message in error, which must not be null, when the workbook
// cannot be created or closed properly.
bool exportXlsx(const ReportDocument& doc, const QString& path, QString* error)
{
    // The writer takes UTF-8 names on every system (it opens files through its own wrapper).
    // One sheet; the pages follow each other with a page break between them. Cells come from the
    // layout grid, texts spanning several grid columns become merged cells, numbers stay numbers.
    lxw_workbook* wb = workbook_new(path.toUtf8().constData());
    if (!wb) {
        *error = QStringLiteral("%1: the file cannot be created").arg(path);
        return false;
    }
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Rapor");
    FormatCache formats(wb);
    const LayoutGrid grid(doc);
    const QVector<qreal>& cols = grid.columns();
    // Neighbouring edges enclose a column, so n edges give n - 1 columns. The width goes from
    // tenths of a millimetre to millimetres and then, at 1.9 mm each, to characters: 190 units
    // become 10.
    for (int c = 0; c + 1 < cols.size(); ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), (cols[c + 1] - cols[c]) / 10.0 / 1.9, nullptr);
    QVector<lxw_row_t> breaks;
    // Holds the PNG data of each document image, so a picture repeated on many pages is encoded on
    // first use and then taken from here.
    QVector<QByteArray> pictures(doc.images.size());
    int base = 0;
    for (const LayoutGrid::Page& page : grid.pages()) {
        // The break is given as the number of rows above it; the first page needs none.
        if (base > 0)
            breaks << lxw_row_t(base);
        // Row heights are in points: 254 units are an inch, or 72 points.
        for (int r = 0; r + 1 < page.rows.size(); ++r)
            worksheet_set_row(ws, lxw_row_t(base + r), (page.rows[r + 1] - page.rows[r]) / 254.0 * 72.0,
                              nullptr);
        for (const LayoutGrid::Cell& c : page.cells) {
            const Primitive& p = *c.item;
            double d = 0;
            // Text values stay text even when they look numeric, so "00123" keeps its zeros;
            // joined cells are written as text too. numberOf comes last and fills d.
            const bool number = c.joined.isEmpty() && p.value.isValid() &&
                                p.value.typeId() != QMetaType::QString && numberOf(p.value, &d);
            lxw_format* f = formats.get(p, number);
            const lxw_row_t r0 = lxw_row_t(base + c.row), r1 = lxw_row_t(base + c.row + c.rowSpan - 1);
            const lxw_col_t c0 = lxw_col_t(c.col), c1 = lxw_col_t(c.col + c.colSpan - 1);
            const QByteArray text = c.text().toUtf8();
            // The library refuses to merge a single cell, hence the test. Merging writes a text
            // into the first cell, so a number is merged with an empty text and written over it
            // afterwards; the reverse order would lose the number.
            if (r1 > r0 || c1 > c0)
                worksheet_merge_range(ws, r0, c0, r1, c1, number ? "" : text.constData(), f);
            if (number)
                worksheet_write_number(ws, r0, c0, d, f);
            else if (r1 == r0 && c1 == c0)
                worksheet_write_string(ws, r0, c0, text.constData(), f);
        }
        for (const Primitive* pic : page.pictures) {
            if (pic->image < 0)
                continue;
            // A reference, so the encoded bytes stay in pictures for the next use.
            QByteArray& png = pictures[pic->image];
            if (png.isEmpty()) {
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                doc.images[pic->image].save(&buffer, "PNG");
            }
            const QImage& img = doc.images[pic->image];
            const int row = LayoutGrid::indexOf(page.rows, pic->rect.top());
            const int col = grid.columnOf(pic->rect.left());
            lxw_image_options opt = {};
            // Sizes in pixels at 96 dpi.
            const qreal wPx = pic->rect.width() / 254.0 * 96, hPx = pic->rect.height() / 254.0 * 96;
            // The smaller ratio fits the whole image into its box: 200 x 100 pixels in a box of 96
            // x 96 give 0.48 and 0.96, so 0.48 is used and the picture becomes 96 x 48. The lower
            // bound of 1 avoids dividing by zero for an empty image.
            const qreal s = std::min(wPx / std::max(1, img.width()), hPx / std::max(1, img.height()));
            opt.x_scale = pic->scale == PictureScale::Stretch ? wPx / std::max(1, img.width()) : s;
            opt.y_scale = pic->scale == PictureScale::Stretch ? hPx / std::max(1, img.height()) : s;
            worksheet_insert_image_buffer_opt(ws, lxw_row_t(base + row), lxw_col_t(col),
                                              reinterpret_cast<const unsigned char*>(png.constData()),
                                              size_t(png.size()), &opt);
        }
        // Moves on by the rows of this page, at least one, so that base is above 0 from the second
        // page on and its break is recorded.
        base += std::max(1, int(page.rows.size()) - 1);
    }
    // The library reads the breaks up to a terminating 0, so a list longer than one holds at least
    // one real break.
    breaks << 0;
    if (breaks.size() > 1)
        worksheet_set_h_pagebreaks(ws, breaks.data());
    setUpPages(ws, doc, grid);
    // The file is written here, so write errors surface at this point. The call also frees the
    // workbook with its sheet and formats; none of them may be used afterwards.
    const lxw_error result = workbook_close(wb);
    if (result != LXW_NO_ERROR) {
        *error = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(lxw_strerror(result)));
        return false;
    }
    return true;
}

} // namespace report
