// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report_engine/ReportDocument.h"
#include "MailSettings.h"

// Sends a filled report by e-mail: exported with the chosen exporter into a temporary folder,
// every file written attached (a picture exporter writes one per page), then sent.
namespace ReportMailer {

// The message for `doc`, or false with *error when the export fails.
bool buildMessage(const report::ReportDocument& doc, const MailSettings& settings, MailMessage* out,
                  QString* error);
// Builds and sends, waiting at most the client's time-out per reply; the error text, empty on success.
QString send(const report::ReportDocument& doc, const MailSettings& settings,
             const SmtpClient::Settings& client);

} // namespace ReportMailer
