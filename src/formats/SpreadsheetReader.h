// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SheetResult.h"

#include <QString>

// Reads one sheet of a workbook as the texts its cells display. The kind of file is told by its
// content, not its name: .xls (Excel 97-2003), .xlsx, .ods, and, for a .csv or .txt name, text of
// separated values. Every failure comes back as a Turkish text in the result.
class SpreadsheetReader {
public:
    enum class Kind { Unknown, Xls, EncryptedOffice, Xlsx, Ods, DamagedZip, Csv };

    // sheetNumber counts from 1.
    static SheetResult readSheet(const QString& path, int sheetNumber);
    static Kind kindOf(const QString& path);
};
