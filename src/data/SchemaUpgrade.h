// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QSqlDatabase;

// Brings a database written by an older layout up to the current one, in one transaction: missing
// tables and fields are added, indexes made anew, rows carried over, and the version stored. A
// failure rolls everything back and leaves the database as it was. On a server the Turkish
// collation and the triggers that announce changes to other stations are made too.
namespace SchemaUpgrade {

struct Result {
    bool ok = false;
    QString error;
    int fromVersion = 0;
    bool changed = false;
    int duplicatesRemoved = 0; // result rows dropped because a newer one had the same key
};

// The layout version a database file holds: its stored version, 1 for a file with tables but no
// version (the first layout), 0 for an empty file.
int storedVersion(const QSqlDatabase& db);

// The installer creates tables the file lacks; the program at start leaves them missing, so that
// opening them reports it, and never lays out an empty file.
enum class Tables { CreateMissing, LeaveMissing };

Result upgrade(QSqlDatabase& db, Tables tables);

} // namespace SchemaUpgrade
