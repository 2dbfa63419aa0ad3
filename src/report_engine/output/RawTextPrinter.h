// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report_engine/ReportDocument.h"

#include <functional>

// Prints a report on a dot-matrix printer as plain text: the text exporter's layout in the Windows
// Turkish code page, CR LF line ends, a form feed after every page, sent unchanged to the printer
// (CUPS "lp -o raw" on Linux and macOS, the spooler's RAW data type on Windows).
class RawTextPrinter {
public:
    // Runs `program` with `arguments`, writing `input` to its standard input; false with *error
    // when it cannot start or does not end well. Tests put their own in place of the real one.
    using Runner = std::function<bool(const QString& program, const QStringList& arguments,
                                      const QByteArray& input, QString* error)>;

    static bool bytesOf(const report::ReportDocument& doc, QByteArray* out, QString* error);
    // Sends the report to `printer`; through `runner` when given, else through the system.
    static bool print(const report::ReportDocument& doc, const QString& printer, QString* error,
                      const Runner& runner = {});
    static Runner processRunner();

private:
    // Hands the bytes to the system's printing unchanged: the one platform-specific step
    // (RawTextPrinterUnix.cpp, RawTextPrinterWindows.cpp).
    static bool send(const QString& printer, const QByteArray& bytes, const Runner& runner, QString* why);
};
