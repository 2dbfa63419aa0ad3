// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PdfText.h"

#include <QProcess>

// Runs pdftotext with "-" as its output file, so that the text arrives on standard output.
QByteArray pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    p.waitForFinished();
    return p.readAllStandardOutput();
}
