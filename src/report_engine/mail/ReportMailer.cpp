// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportMailer.h"

#include "report_engine/Exporters.h"
#include "report_engine/PreviewTexts.h"
#include "report_engine/output/QuickExport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ReportMailer {

// Turns a report into a message and hands it to the SMTP client. buildMessage() exports into a
// temporary folder, reads whatever files appear there into memory and fills *out only when all of
// that succeeded. send() checks the required fields first, then builds and blocks until the client
// has finished.
bool buildMessage(const report::ReportDocument& doc, const MailSettings& settings, MailMessage* out,
                  QString* error)
{
    // Removed with its files on every return, so the attachments must hold the contents, not
    // paths.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        *error = dir.errorString();
        return false;
    }
    const QString format = settings.format.isEmpty() ? QStringLiteral("pdf") : settings.format;
    const QString path =
        dir.filePath(QuickExport::baseName(doc.title) + QLatin1Char('.') + report::exportSuffix(format));
    if (!report::exportDocument(doc, format, path, error))
        return false;
    MailMessage m;
    m.from = settings.from.trimmed();
    m.to = MailMessage::splitAddressees(settings.to);
    m.subject = settings.subject.isEmpty() ? doc.title : settings.subject;
    m.body = settings.body;
    // The folder is listed because one export may write several files; they are attached in name
    // order.
    for (const QFileInfo& file : QDir(dir.path()).entryInfoList(QDir::Files, QDir::Name)) {
        QFile f(file.filePath());
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("%1: %2").arg(file.filePath(), f.errorString());
            return false;
        }
        m.attachments.append({file.fileName(), f.readAll()});
    }
    *out = std::move(m);
    return true;
}

QString send(const report::ReportDocument& doc, const MailSettings& settings,
             const SmtpClient::Settings& client)
{
    // Checked before the export, so an incomplete form costs no work.
    if (client.host.isEmpty() || settings.from.trimmed().isEmpty() ||
        MailMessage::splitAddressees(settings.to).isEmpty())
        return PreviewTexts::mailFieldsMissing();
    MailMessage message;
    QString error;
    if (!buildMessage(doc, settings, &message, &error))
        return error;
    return SmtpClient::sendAndWait(client, message);
}

} // namespace ReportMailer
