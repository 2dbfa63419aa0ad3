// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UpdateCrypto.h"

#include <sodium.h>

namespace UpdateCrypto {

namespace {

// Wraps libsodium for signing, verifying and hashing. The public functions check sodiumReady()
// before they use the library and return an empty or false result if it cannot start. Keys and
// signatures arrive as Base64, are decoded by fromBase64() and are checked for their exact length
// before the library sees them. digest() writes the labelled form that digestMatches() takes apart
// again.
bool sodiumReady()
{
    // The static runs sodium_init() once and remembers the outcome; it returns 1 when the library
    // was already initialized, hence ">= 0".
    static const bool ready = sodium_init() >= 0;
    return ready;
}

QByteArray fromBase64(const QByteArray& text)
{
    // A stray character makes the whole decoding fail and gives an empty array, which the callers'
    // length checks then refuse.
    const auto decoded =
        QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

const unsigned char* bytesOf(const QByteArray& a)
{
    return reinterpret_cast<const unsigned char*>(a.constData());
}

QByteArray blake2b(const QByteArray& bytes)
{
    QByteArray out(crypto_generichash_BYTES, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char*>(out.data()), size_t(out.size()), bytesOf(bytes),
                       quint64(bytes.size()), nullptr, 0);
    return out;
}

QByteArray sha256(const QByteArray& bytes)
{
    QByteArray out(crypto_hash_sha256_BYTES, Qt::Uninitialized);
    crypto_hash_sha256(reinterpret_cast<unsigned char*>(out.data()), bytesOf(bytes), quint64(bytes.size()));
    return out;
}

} // namespace

KeyPair makeKeyPair()
{
    if (!sodiumReady())
        return {};
    QByteArray pk(crypto_sign_PUBLICKEYBYTES, Qt::Uninitialized);
    QByteArray sk(crypto_sign_SECRETKEYBYTES, Qt::Uninitialized);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(pk.data()),
                        reinterpret_cast<unsigned char*>(sk.data()));
    KeyPair pair{pk.toBase64(), sk.toBase64()};
    // Wipes the raw secret key from memory; the Base64 copy in the pair stays with the caller.
    sodium_memzero(sk.data(), size_t(sk.size()));
    return pair;
}

QByteArray sign(const QByteArray& message, const QByteArray& secretKeyBase64)
{
    const QByteArray sk = fromBase64(secretKeyBase64);
    // crypto_sign_detached takes no key length and reads a fixed number of bytes, so a shorter key
    // would be read past its end.
    if (!sodiumReady() || sk.size() != crypto_sign_SECRETKEYBYTES)
        return {};
    QByteArray sig(crypto_sign_BYTES, Qt::Uninitialized);
    crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr, bytesOf(message),
                         quint64(message.size()), bytesOf(sk));
    return sig.toBase64();
}

bool verify(const QByteArray& message, const QByteArray& signatureBase64, const QByteArray& publicKeyBase64)
{
    const QByteArray sig = fromBase64(signatureBase64);
    const QByteArray pk = fromBase64(publicKeyBase64);
    // The same holds here: signature and key are passed as bare pointers, and their sizes must be
    // right beforehand.
    if (!sodiumReady() || sig.size() != crypto_sign_BYTES || pk.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    return crypto_sign_verify_detached(bytesOf(sig), bytesOf(message), quint64(message.size()),
                                       bytesOf(pk)) == 0;
}

QString digest(const QByteArray& bytes)
{
    if (!sodiumReady())
        return {};
    // 32 bytes become 64 lower-case hex digits after the label.
    return QStringLiteral("blake2b:") + QString::fromLatin1(blake2b(bytes).toHex());
}

bool digestMatches(const QByteArray& bytes, const QString& hashField)
{
    if (!sodiumReady())
        return false;
    const qsizetype colon = hashField.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    const QString kind = hashField.left(colon).trimmed().toLower();
    // Hex digits may be in either case, as the comparison is made on the decoded bytes.
    const QByteArray expected = QByteArray::fromHex(hashField.mid(colon + 1).trimmed().toLatin1());
    QByteArray actual;
    if (kind == QLatin1String("blake2b"))
        actual = blake2b(bytes);
    else if (kind == QLatin1String("sha256"))
        actual = sha256(bytes);
    else
        return false;
    // Sizes are compared first because sodium_memcmp reads the same count from both sides;
    // "sha256:" with nothing after it gives 0 against 32 and does not match.
    return expected.size() == actual.size() &&
           sodium_memcmp(expected.constData(), actual.constData(), size_t(actual.size())) == 0;
}

} // namespace UpdateCrypto
