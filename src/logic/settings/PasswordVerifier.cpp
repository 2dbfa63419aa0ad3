// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PasswordVerifier.h"

#include "data/TurkishText.h"

#include <sodium.h>

namespace PasswordVerifier {

namespace {

// Hashes the entry password with libsodium and later checks typed text against the stored value.
// sodiumReady() initialises the library once, and neither make() nor the hash branch of check()
// goes on when that failed. check() tells a hash from clear text through isVerifier(), while
// typedForms() only lists spellings for a caller to try.
bool sodiumReady()
{
    // sodium_init() returns 1 when the library is already initialised, so only a negative value is
    // a failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString make(const QString& password)
{
    if (!sodiumReady())
        return {};
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), quint64(bytes.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return {};
    return QString::fromLatin1(out);
}

bool isVerifier(const QString& stored)
{
    return stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX));
}

Match check(const QString& stored, const QString& typed)
{
    if (stored.isEmpty())
        return typed.isEmpty() ? Match::Yes : Match::No;
    if (!isVerifier(stored))
        return stored == typed ? Match::YesClearText : Match::No;
    if (!sodiumReady())
        return Match::No;
    const QByteArray verifier = stored.toLatin1();
    const QByteArray bytes = typed.toUtf8();
    return crypto_pwhash_str_verify(verifier.constData(), bytes.constData(), quint64(bytes.size())) == 0
               ? Match::Yes
               : Match::No;
}

QStringList typedForms(const QString& typed)
{
    const QString upper = TurkishText::upper(typed);
    QString dotted = upper;
    dotted.replace(QChar(u'I'), QChar(u'İ'));
    QString dotless = upper;
    dotless.replace(QChar(u'İ'), QChar(u'I'));
    QStringList forms;
    // For "fizik9" the dotted form equals the upper-cased one and is dropped, leaving three:
    // "fizik9", "FİZİK9" and "FIZIK9".
    for (const QString& form : {typed, upper, dotted, dotless})
        if (!forms.contains(form))
            forms << form;
    return forms;
}

} // namespace PasswordVerifier
