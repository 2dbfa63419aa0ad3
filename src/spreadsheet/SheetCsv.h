#pragma once

#include "SheetCells.h"

#include <QString>

// A sheet's displayed texts as ";"-separated values, one line per row from row 1 and column 1 to
// the end of the used range; a text holding ";", a quote or a line break is quoted.
namespace SheetCsv {

QString toCsv(const SheetCells& sheet);

} // namespace SheetCsv
