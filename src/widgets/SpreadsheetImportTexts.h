// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Fixed texts every spreadsheet import window shows alike.
namespace SpreadsheetImportTexts {

inline QString sheetLabel()
{
    return QStringLiteral("Çalışma Sayfası");
}
inline QString browseHint()
{
    return QStringLiteral("Dosya Seç");
}
// The chooser offers the spreadsheet kinds the reader knows.
inline QString fileFilter()
{
    return QStringLiteral("Excel Dosyası (*.xls *.xlsx *.ods *.csv)");
}

} // namespace SpreadsheetImportTexts
