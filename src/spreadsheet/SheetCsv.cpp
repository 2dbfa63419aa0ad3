/*
 * Writes a sheet out as semicolon-separated text in one pass over its rows and columns.
 */
#include "SheetCsv.h"

namespace SheetCsv {

QString toCsv(const SheetCells& sheet)
{
    QString out;
    for (int row = 1; row <= sheet.lastRow(); ++row) {
        for (int column = 1; column <= sheet.lastColumn(); ++column) {
            if (column > 1)
                out += u';';
            QString text = sheet.text(column, row);
            // Inner quotes are doubled before the outer ones are added: a"b becomes "a""b".
            if (text.contains(u';') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r'))
                text = u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
            out += text;
        }
        out += u'\n';
    }
    return out;
}

} // namespace SheetCsv
