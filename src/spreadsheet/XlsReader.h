#pragma once

#include "SheetResult.h"

#include <QString>

// Reads one sheet of an Excel 97-2003 workbook (.xls, BIFF8) through FreeXL.
//
// FreeXL hands out a cell's value and whether its format is a date or a time, never the format
// itself. So an .xls cell shows: text as written; whole numbers in full; other numbers in the
// General form (up to 10 significant digits, decimal comma); dates as dd.MM.yyyy, times as HH:mm
// (HH:mm:ss when the seconds are not zero). Fixed decimals, percent signs, thousands separators
// and leading zeros that only a number format adds are not shown.
class XlsReader {
public:
    explicit XlsReader(const QString& path);
    SheetResult read(int sheetNumber);

private:
    QString m_path;
};
