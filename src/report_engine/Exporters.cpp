// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Exporters.h"

#include "ExportHelpers.h"
#include "ValueFormatter.h"

#include "formats/Windows1254.h"

namespace report {

QStringList exportFormats()
{
    return {
        QStringLiteral("pdf"),      QStringLiteral("png"), QStringLiteral("jpg"),      QStringLiteral("bmp"),
        QStringLiteral("tiff"),     QStringLiteral("gif"), QStringLiteral("html"),     QStringLiteral("csv"),
        QStringLiteral("csv-utf8"), QStringLiteral("txt"), QStringLiteral("txt-utf8"), QStringLiteral("xlsx"),
        QStringLiteral("ods"),      QStringLiteral("xml"), QStringLiteral("odt"),      QStringLiteral("rtf")};
}

QString exportLabel(const QString& format)
{
    if (format.endsWith(QLatin1String("-utf8")))
        return exportSuffix(format).toUpper() + QStringLiteral(" (UTF-8)");
    if (format == QLatin1String("xml"))
        return QStringLiteral("XML (Excel 2003)");
    return format.toUpper();
}

QString exportSuffix(const QString& format)
{
    return format.endsWith(QLatin1String("-utf8")) ? format.chopped(5) : format;
}

bool exportDocument(const ReportDocument& doc, const QString& format, const QString& path, QString* error)
{
    const QString f = format.toLower();
    if (f == QLatin1String("pdf"))
        return exportPdf(doc, path, error);
    if (f == QLatin1String("png") || f == QLatin1String("jpg") || f == QLatin1String("jpeg") ||
        f == QLatin1String("bmp") || f == QLatin1String("tif") || f == QLatin1String("tiff") ||
        f == QLatin1String("gif"))
        return exportImages(doc, path, f.toLatin1(), 150, nullptr, error);
    if (f == QLatin1String("html") || f == QLatin1String("htm"))
        return exportHtml(doc, path, error);
    if (f == QLatin1String("csv") || f == QLatin1String("csv-utf8"))
        return exportCsv(doc, path,
                         f == QLatin1String("csv") ? TextEncoding::Windows1254 : TextEncoding::Utf8, error);
    if (f == QLatin1String("txt") || f == QLatin1String("txt-utf8"))
        return exportText(doc, path,
                          f == QLatin1String("txt") ? TextEncoding::Windows1254 : TextEncoding::Utf8, error);
    if (f == QLatin1String("xlsx"))
        return exportXlsx(doc, path, error);
    if (f == QLatin1String("ods"))
        return exportOds(doc, path, error);
    if (f == QLatin1String("xml"))
        return exportXmlSpreadsheet(doc, path, error);
    if (f == QLatin1String("odt"))
        return exportOdt(doc, path, error);
    if (f == QLatin1String("rtf"))
        return exportRtf(doc, path, error);
    *error = QStringLiteral("unknown export format \"%1\"").arg(format);
    return false;
}

namespace {

// A cell's value as a CSV field: a number as a number (with "." as decimal); a text with its control
// characters (line breaks among them) as blanks, so that a value stays on its line, and quoted where
// it holds the separator or a quote. A text that a spreadsheet program would take for a formula
// (starting with "=", "+", "-", "@", a tab or a carriage return) gets a leading apostrophe inside
// quotes, the usual defence: it opens as the text it is, never as a formula that runs.
QString csvField(const LayoutGrid::Cell& c)
{
    const Primitive& p = *c.item;
    double d = 0;
    if (cellNumber(c, &d))
        return p.decimals >= 0 ? QString::number(d, 'f', p.decimals) : QString::number(d, 'g', 15);
    QString v = c.text();
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    const bool formulaLike = !v.isEmpty() && formulaStarts.contains(v.front());
    for (QChar& ch : v)
        if (ch.unicode() < 0x20)
            ch = QLatin1Char(' ');
    if (formulaLike)
        v.prepend(QLatin1Char('\''));
    if (!formulaLike && !v.contains(QLatin1Char(';')) && !v.contains(QLatin1Char('"')))
        return v;
    return QLatin1Char('"') + v.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

bool exportCsv(const ReportDocument& doc, const QString& path, TextEncoding encoding, QString* error)
{
    // One line per grid row, cells in column order; in UTF-8 the byte order mark tells spreadsheet
    // programs the encoding.
    const LayoutGrid grid(doc);
    QString out;
    for (const LayoutGrid::Page& page : grid.pages()) {
        int row = -1;
        QStringList line;
        for (const LayoutGrid::Cell& c : page.cells) {
            if (c.row != row && row >= 0)
                out += line.join(QLatin1Char(';')) + QLatin1String("\r\n"), line.clear();
            row = c.row;
            line << csvField(c);
        }
        if (!line.isEmpty())
            out += line.join(QLatin1Char(';')) + QLatin1String("\r\n");
    }
    return writeWholeFile(
        path, encoding == TextEncoding::Utf8 ? "\xEF\xBB\xBF" + out.toUtf8() : Windows1254::encode(out),
        error);
}

bool exportText(const ReportDocument& doc, const QString& path, TextEncoding encoding, QString* error)
{
    // Two millimetres per character; no frames and no empty lines; pages end with a form feed.
    // In the Windows code page lines end in CR LF, as the programs reading that code page expect.
    const QString lineEnd = encoding == TextEncoding::Utf8 ? QStringLiteral("\n") : QStringLiteral("\r\n");
    constexpr qreal charWidth = 20;
    const LayoutGrid grid(doc);
    QString out;
    for (const LayoutGrid::Page& page : grid.pages()) {
        QStringList lines(page.rows.size());
        for (const LayoutGrid::Cell& c : page.cells) {
            const Primitive& p = *c.item;
            const int width = std::max(1, int(p.rect.width() / charWidth));
            QString text = c.text().replace(QLatin1Char('\n'), QLatin1Char(' ')).left(width);
            if (p.align & Qt::AlignRight)
                text = text.rightJustified(width);
            else if (p.align & Qt::AlignHCenter)
                text = QString((width - text.size()) / 2, QLatin1Char(' ')) + text;
            QString& line = lines[c.row];
            // A text never writes over one placed before it on the line: it follows it instead.
            int col = int(p.rect.left() / charWidth);
            qsizetype end = line.size();
            while (end > 0 && line[end - 1] == QLatin1Char(' '))
                --end;
            if (end > col)
                col = int(end) + 1;
            if (line.size() < col)
                line += QString(col - line.size(), QLatin1Char(' '));
            line = line.left(col) + text;
        }
        for (const QString& line : std::as_const(lines))
            if (!line.trimmed().isEmpty())
                out += line + lineEnd;
        out += QLatin1Char('\f');
    }
    return writeWholeFile(path, encoding == TextEncoding::Utf8 ? out.toUtf8() : Windows1254::encode(out),
                          error);
}

} // namespace report
