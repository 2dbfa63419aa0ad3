// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads a 5,000-row class list (as LibreOffice wrote it) several times per format and prints the
// median and fastest time of one read of the whole sheet. Goal: under 0.3 s for .xlsx and .xls.
//
//   bench_spreadsheet [RUNS]
#include "formats/SpreadsheetReader.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 9;
    const char* files[] = {"classlist5000.xlsx", "classlist5000.xls"};
    std::printf("%-20s %8s %8s %10s %8s\n", "file", "rows", "cells", "median ms", "best ms");
    for (const char* name : files) {
        const QString path = QStringLiteral(VELMORA_SPREADSHEET_FIXTURES "/") + QLatin1String(name);
        std::vector<double> times;
        SheetResult result;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer timer;
            timer.start();
            result = SpreadsheetReader::readSheet(path, 1);
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        if (!result.ok()) {
            std::fprintf(stderr, "%s: %s\n", name, result.error.toUtf8().constData());
            return 1;
        }
        std::sort(times.begin(), times.end());
        std::printf("%-20s %8d %8lld %10.1f %8.1f\n", name, result.sheet.lastRow(),
                    static_cast<long long>(result.sheet.cellCount()), times[times.size() / 2], times.front());
    }
    return 0;
}
