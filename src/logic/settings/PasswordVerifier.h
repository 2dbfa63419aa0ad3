// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// The entry password is never stored, only its verifier: Argon2id with a random salt, in the
// self-describing string form "$argon2id$v=19$m=...,t=...,p=...$salt$hash". A stored value that
// is not in that form is an older installation's password in clear text.
namespace PasswordVerifier {

enum class Match { No, Yes, YesClearText };

// A new verifier for the password exactly as typed; empty on an internal failure.
QString make(const QString& password);

bool isVerifier(const QString& stored);

// Compares the typed text with the stored value, case-sensitively. An empty stored value matches
// only an empty text. YesClearText asks the caller to replace the stored value by make(typed).
Match check(const QString& stored, const QString& typed);

// The forms a typed password is tried in, so that its letter case never locks anyone out: as
// typed; upper-cased by Turkish rules, as the settings box stores it ("fizik9" is "FİZİK9"); and
// that form with every I dotted or every İ dotless, as a keyboard without Turkish letters types it
// ("FIZIK9"). No form twice.
QStringList typedForms(const QString& typed);

} // namespace PasswordVerifier
