// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MailSettings.h"

#include <QSettings>

// Keeps the mail form in the user's QSettings and turns it into what the SMTP client needs. load()
// and save() must use the same group and key names, or a value is silently lost between runs.
// client() adds the password, which is not stored, and tidies the typed values.
MailSettings MailSettings::load()
{
    QSettings s(QStringLiteral("Velmora"), QStringLiteral("Velmora"));
    s.beginGroup(QStringLiteral("EPosta"));
    MailSettings m;
    m.host = s.value(QStringLiteral("Sunucu")).toString();
    m.port = s.value(QStringLiteral("Port"), m.port).toInt();
    // Stored as a number, so the order of the Security enumerators is part of the saved format. A
    // stored 7 becomes 2, Tls.
    m.security = SmtpClient::Security(std::clamp(s.value(QStringLiteral("Guvenlik"), 1).toInt(), 0, 2));
    m.user = s.value(QStringLiteral("Kullanici")).toString();
    m.from = s.value(QStringLiteral("Gonderen")).toString();
    m.to = s.value(QStringLiteral("Alici")).toString();
    m.subject = s.value(QStringLiteral("Konu")).toString();
    m.body = s.value(QStringLiteral("Mesaj")).toString();
    m.format = s.value(QStringLiteral("Bicim"), m.format).toString();
    return m;
}

void MailSettings::save() const
{
    QSettings s(QStringLiteral("Velmora"), QStringLiteral("Velmora"));
    s.beginGroup(QStringLiteral("EPosta"));
    s.setValue(QStringLiteral("Sunucu"), host);
    s.setValue(QStringLiteral("Port"), port);
    s.setValue(QStringLiteral("Guvenlik"), int(security));
    s.setValue(QStringLiteral("Kullanici"), user);
    s.setValue(QStringLiteral("Gonderen"), from);
    s.setValue(QStringLiteral("Alici"), to);
    s.setValue(QStringLiteral("Konu"), subject);
    s.setValue(QStringLiteral("Mesaj"), body);
    s.setValue(QStringLiteral("Bicim"), format);
}

SmtpClient::Settings MailSettings::client(const QString& password) const
{
    SmtpClient::Settings c;
    c.host = host.trimmed();
    // Clamped before narrowing: 70000 becomes 65535, where a bare cast would wrap to 4464.
    c.port = quint16(std::clamp(port, 1, 65535));
    c.security = security;
    c.user = user.trimmed();
    c.password = password;
    return c;
}
