// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RawTextPrinter.h"

#include "report_engine/Exporters.h"
#include "report_engine/PreviewTexts.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// Callers must pass a real error string, as the failure paths read and write it; *out is set only
// on success.
bool RawTextPrinter::bytesOf(const report::ReportDocument& doc, QByteArray* out, QString* error)
{
    // The exporter writes to a path, so the text passes through a file in a temporary directory,
    // which is removed with its contents when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rapor.txt"));
    if (!dir.isValid() || !report::exportText(doc, path, report::TextEncoding::Windows1254, error)) {
        if (error->isEmpty())
            *error = dir.errorString();
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    // The text exporter's layout in the Windows Turkish code page, as the printer's own font has it.
    QByteArray bytes = file.readAll();
    // Line ends are first reduced to LF, or an existing CR LF would come out as CR CR LF:
    // "a\r\nb\n" becomes "a\nb\n", then "a\r\nb\r\n".
    bytes.replace("\r\n", "\n");
    bytes.replace("\n", "\r\n"); // a printer without automatic carriage return needs both
    *out = bytes;
    return true;
}

bool RawTextPrinter::print(const report::ReportDocument& doc, const QString& printer, QString* error,
                           const Runner& runner)
{
    QByteArray bytes;
    if (!bytesOf(doc, &bytes, error))
        return false;
    // The bare reason is collected apart from *error so that it can be placed inside the
    // translated message.
    QString why;
    const bool sent = send(printer, bytes, runner, &why);
    if (!sent)
        *error = PreviewTexts::rawPrintFailed().arg(why);
    return sent;
}

RawTextPrinter::Runner RawTextPrinter::processRunner()
{
    return [](const QString& program, const QStringList& arguments, const QByteArray& input, QString* error) {
        QProcess p;
        p.start(program, arguments);
        if (!p.waitForStarted(10000)) {
            *error = QStringLiteral("%1: %2").arg(program, p.errorString());
            return false;
        }
        p.write(input);
        // Closing the channel gives the program its end of input; one that reads standard input to
        // the end would otherwise wait until the timeout below.
        p.closeWriteChannel();
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished(1000);
            *error = QStringLiteral("%1: %2").arg(program, p.errorString());
            return false;
        }
        // The exit code means something only after a normal exit, so a crash is tested first.
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            // The program's own words are preferred; when it printed nothing, the message is built
            // from the exit code, as in "lp: çıkış kodu 1".
            const QString said = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
            *error =
                said.isEmpty() ? QStringLiteral("%1: çıkış kodu %2").arg(program).arg(p.exitCode()) : said;
            return false;
        }
        return true;
    };
}
