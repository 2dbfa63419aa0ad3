// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// The Windows Turkish code page, the "ANSI" code page of Turkish Windows: what older programs
// expect of a text or CSV file written for them, and what they write themselves.
namespace Windows1254 {

// The code page's byte for a character, 0 when it has none (the NUL character has none either).
char byteOf(char16_t c);
// Bytes of a text; a character the code page cannot hold becomes "?".
QByteArray encode(const QString& text);
// Text of bytes; a byte the code page leaves unassigned becomes U+FFFD.
QString decode(const QByteArray& bytes);

} // namespace Windows1254
