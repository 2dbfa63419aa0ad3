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

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

const char* const usageText = "usage: velmora-sheet FILE [--sheet N]\n";

int usage()
{
    std::fputs(usageText, stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    ToolConsole::useUtf8();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"-h")) {
        std::fputs(usageText, stdout);
        return 0;
    }
    QString path;
    int sheet = 1;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == u"--sheet" && i + 1 < args.size()) {
            bool ok = false;
            sheet = args[++i].toInt(&ok);
            if (!ok)
                return usage();
        } else if (path.isEmpty() && !args[i].startsWith(u"--")) {
            path = args[i];
        } else {
            return usage();
        }
    }
    if (path.isEmpty())
        return usage();
    const SheetResult result = SpreadsheetReader::readSheet(path, sheet);
    if (!result.ok()) {
        std::fprintf(stderr, "%s\n", result.error.toUtf8().constData());
        return 1;
    }
    const QByteArray csv = SheetCsv::toCsv(result.sheet).toUtf8();
    std::fwrite(csv.constData(), 1, size_t(csv.size()), stdout);
    return 0;
}
