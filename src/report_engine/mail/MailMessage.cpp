// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MailMessage.h"

#include <QLocale>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Builds an e-mail as MIME bytes with CR LF line ends: headers first, then the text and each
// attachment as a base64 part. toMime() assembles everything; the helpers above it are stateless
// and each turns one value into its header or body form. address() is used for the header fields,
// for the domain of the Message-ID and by the SMTP client for the envelope, so header and envelope
// addresses come from the same parsing.
bool plainAscii(const QString& text)
{
    // Control characters count as not plain too, so a line break in a subject ends up inside
    // base64 instead of splitting the header.
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// RFC 2047 encoded words of at most 75 characters, split between characters, never inside one.
QByteArray encodedWords(const QString& text, const char* separator = "\r\n ")
{
    if (plainAscii(text))
        return text.toLatin1();
    QByteArrayList words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the BMP takes two QChars; they are converted together, because half
        // a pair has no valid UTF-8 form.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        const QByteArray bytes = text.mid(i, pair ? 2 : 1).toUtf8();
        if (pair)
            ++i;
        // 45 bytes become 60 base64 characters, and the 12 of the "=?UTF-8?B?" and "?=" frame make
        // 72. Thirty two-byte letters give words of 22 and 8 letters, as a 23rd would make 46
        // bytes.
        if (chunk.size() + bytes.size() > 45) {
            words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
    return words.join(separator);
}

// The name is what stands before the first "<"; its own quotes are dropped because new ones are
// added for a plain name. Without a "<" only the address is written.
QByteArray mailbox(const QString& text)
{
    const QString address = MailMessage::address(text);
    const QString name = text.section(QLatin1Char('<'), 0, 0).trimmed().remove(QLatin1Char('"'));
    if (name.isEmpty() || !text.contains(QLatin1Char('<')))
        return address.toUtf8();
    const QByteArray shown = plainAscii(name) ? '"' + name.toLatin1() + '"' : encodedWords(name);
    return shown + " <" + address.toUtf8() + '>';
}

QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray all = data.toBase64();
    QByteArray out;
    // 76 is the longest base64 line MIME allows: 100 bytes give 136 characters, so lines of 76 and
    // 60. Empty data gives no line.
    for (qsizetype i = 0; i < all.size(); i += 76)
        out += all.mid(i, 76) + "\r\n";
    return out;
}

QByteArray rfc2822Date(const QDateTime& date)
{
    // Minutes east of UTC. The sign is written apart from the digits, hence qAbs: 180 gives
    // "+0300", -210 gives "-0330".
    const int offset = date.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
    // The C locale keeps day and month names English, as the mail format demands, whatever the
    // user's language.
    return (QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}

} // namespace

QString MailMessage::address(const QString& mailbox)
{
    // The last brackets count, so a "<" inside the name does no harm. Without a proper pair the
    // whole trimmed text is the address.
    const qsizetype open = mailbox.lastIndexOf(QLatin1Char('<'));
    const qsizetype close = mailbox.lastIndexOf(QLatin1Char('>'));
    if (open >= 0 && close > open)
        return mailbox.mid(open + 1, close - open - 1).trimmed();
    return mailbox.trimmed();
}

QStringList MailMessage::splitAddressees(const QString& text)
{
    QStringList out;
    // Blank pieces are dropped, so "a; ,b" gives "a" and "b", and an empty list means that no
    // addressee was typed.
    for (const QString& part : text.split(QRegularExpression(QStringLiteral("[,;]"))))
        if (!part.trimmed().isEmpty())
            out << part.trimmed();
    return out;
}

QByteArray MailMessage::toMime(const QDateTime& date) const
{
    // "_" is not in the base64 alphabet, so the boundary cannot turn up inside an encoded part. It
    // is random, so two calls give different bytes.
    const QByteArray boundary =
        "=_velmora_" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    QByteArrayList recipients;
    for (const QString& t : to)
        recipients << mailbox(t);
    // Empty when the sender has no "@"; the Message-ID then uses a fixed domain.
    const QString domain = address(from).section(QLatin1Char('@'), 1);
    QByteArray m;
    m += "From: " + mailbox(from) + "\r\n";
    m += "To: " + recipients.join(",\r\n ") + "\r\n";
    m += "Subject: " + encodedWords(subject) + "\r\n";
    m += "Date: " + rfc2822Date(date) + "\r\n";
    m += "Message-ID: <" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + '.' +
         QByteArray::number(date.toMSecsSinceEpoch()) + '@' +
         (domain.isEmpty() ? QByteArray("velmora") : QUrl::toAce(domain)) + ">\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    m += "This is a multi-part message in MIME format.\r\n";
    m += "--" + boundary + "\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    // CR LF is reduced to LF first; otherwise an existing CR LF would become CR CR LF. The
    // replacing works on a copy, as this method is const.
    m += base64Lines(QString(body)
                         .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                         .replace(QLatin1Char('\n'), QLatin1String("\r\n"))
                         .toUtf8());
    const QMimeDatabase types;
    for (const Attachment& a : attachments) {
        // Judged by the extension alone, so no file of that name has to exist on disk.
        const QByteArray type =
            types.mimeTypeForFile(a.fileName, QMimeDatabase::MatchExtension).name().toLatin1();
        // The plain name for older readers, the UTF-8 one (RFC 2231) for the rest.
        const QByteArray percent = QUrl::toPercentEncoding(a.fileName);
        m += "--" + boundary + "\r\n";
        const QByteArray quoted = encodedWords(a.fileName, " ");
        m += "Content-Type: " + type + "; name=\"" + quoted + "\"\r\n";
        m += "Content-Transfer-Encoding: base64\r\n";
        m += "Content-Disposition: attachment;\r\n filename=\"" + quoted + "\";\r\n filename*=UTF-8''" +
             percent + "\r\n\r\n";
        m += base64Lines(a.content);
    }
    // The trailing "--" marks the end of the last part.
    m += "--" + boundary + "--\r\n";
    return m;
}
