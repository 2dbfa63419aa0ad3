// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SmtpClient.h"

// What the e-mail dialog asks, kept per user between runs. The password is not part of it: it is
// asked for every time and never written anywhere.
struct MailSettings {
    QString host;
    int port = 587;
    SmtpClient::Security security = SmtpClient::Security::StartTls;
    QString user;
    QString from;
    QString to;
    QString subject;
    QString body;
    QString format = QStringLiteral("pdf"); // the exporter of the attachment

    static MailSettings load();
    void save() const;
    // The client's settings with the password typed this time.
    SmtpClient::Settings client(const QString& password) const;
};
