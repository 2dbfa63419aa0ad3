// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RawTextPrinter.h"

// CUPS passes a job with the "raw" option to the printer unchanged.
bool RawTextPrinter::send(const QString& printer, const QByteArray& bytes, const Runner& runner, QString* why)
{
    const Runner run = runner ? runner : processRunner();
    return run(QStringLiteral("lp"),
               {QStringLiteral("-d"), printer, QStringLiteral("-o"), QStringLiteral("raw")}, bytes, why);
}
