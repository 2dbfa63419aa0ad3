// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the displayed text of every used cell of one sheet of a workbook as CSV (";"-separated,
// UTF-8), exactly as the import windows show the cells: one line per row, each up to its last cell.
//
//   velmora-sheet FILE [--sheet N]
#include "formats/SheetCsv.h"
#include "formats/SpreadsheetReader.h"

#include "ToolConsole.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

const QString usageText = QStringLiteral("usage: velmora-sheet FILE [--sheet N]\n");

} // namespace

int main(int argc, char** argv)
{
    ToolConsole::useUtf8();
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption sheetOption(QStringLiteral("sheet"), QString(), QStringLiteral("N"));
    parser.addOption(sheetOption);
    if (const std::optional<int> status = ToolConsole::parseArguments(parser, app.arguments(), usageText))
        return *status;
    bool ok = true;
    const int sheet = parser.isSet(sheetOption) ? parser.value(sheetOption).toInt(&ok) : 1;
    if (!ok || parser.positionalArguments().size() != 1)
        return ToolConsole::wrongArguments(usageText);
    const QString path = parser.positionalArguments().constFirst();
    const SheetResult result = SpreadsheetReader::readSheet(path, sheet);
    if (!result.ok()) {
        std::fprintf(stderr, "%s\n", result.error.toUtf8().constData());
        return 1;
    }
    const QByteArray csv = SheetCsv::toCsv(result.sheet).toUtf8();
    std::fwrite(csv.constData(), 1, size_t(csv.size()), stdout);
    return 0;
}
