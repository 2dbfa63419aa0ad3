// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SheetCells.h"

#include <QString>
#include <QStringList>

// What reading one sheet of a workbook gives: the sheet, or a Turkish text saying why not.
struct SheetResult {
    SheetCells sheet;
    QStringList sheetNames; // every sheet of the workbook, in order, when it could be read that far
    QString error;

    bool ok() const { return error.isEmpty(); }
    static SheetResult failure(const QString& text)
    {
        SheetResult result;
        result.error = text;
        return result;
    }
};
