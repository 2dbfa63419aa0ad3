// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SheetCells.h"

#include <QString>

// A sheet's displayed texts as ";"-separated values: one line per row from row 1 to the last used
// row, each from column 1 to the row's last cell that shows something (an empty row is an empty
// line); a text holding ";", a quote or a line break is quoted. The size follows the cells that
// exist, never the addresses a file claims: one cell at the last address a sheet can have gives
// about a megabyte, not the whole sheet's grid.
namespace SheetCsv {

QString toCsv(const SheetCells& sheet);

} // namespace SheetCsv
