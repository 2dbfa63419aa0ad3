// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// The signatures and digests that make an update trustworthy: the maker signs the description
// with an Ed25519 key, and the description carries a BLAKE2b or SHA-256 digest of every file.
// Keys and signatures travel as Base64 text.
namespace UpdateCrypto {

struct KeyPair {
    QByteArray publicKey; // Base64
    QByteArray secretKey; // Base64
};

// An empty pair when the library cannot start.
KeyPair makeKeyPair();
// The Base64 detached signature of `message`, or empty when the key is not valid.
QByteArray sign(const QByteArray& message, const QByteArray& secretKeyBase64);
bool verify(const QByteArray& message, const QByteArray& signatureBase64, const QByteArray& publicKeyBase64);

// "blake2b:<hex>" (32-byte BLAKE2b) of the bytes.
QString digest(const QByteArray& bytes);
// True when `hashField` ("blake2b:<hex>" or "sha256:<hex>") is the digest of the bytes. An empty
// or unknown field never matches.
bool digestMatches(const QByteArray& bytes, const QString& hashField);

} // namespace UpdateCrypto
