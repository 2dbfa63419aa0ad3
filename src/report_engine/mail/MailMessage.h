// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

// An e-mail with attachments, written out as an Internet message: headers in UTF-8 encoded words
// where they are not plain ASCII, a text part and one base64 part per attachment.
class MailMessage {
public:
    struct Attachment {
        QString fileName;
        QByteArray content;
    };

    QString from;   // "Ad Soyad <adres@okul.k12.tr>" or a bare address
    QStringList to; // the same forms
    QString subject;
    QString body;
    QVector<Attachment> attachments;

    // The bare address of "Name <address>" or of a bare address.
    static QString address(const QString& mailbox);
    // Addressees separated by "," or ";".
    static QStringList splitAddressees(const QString& text);

    // The message with CR LF line ends, ready for the SMTP DATA command (before dot-stuffing).
    QByteArray toMime(const QDateTime& date = QDateTime::currentDateTime()) const;
};
