// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QSqlDatabase;
class QString;

// Turkish alphabetical order inside the database engine: Ç after C, Ğ after G, I before İ, ı
// before i, Ö after O, Ş after S, Ü after U. Installed on every connection that sorts texts;
// orderings name it with textOrder().
namespace TurkishCollation {

inline constexpr const char* name = "TURKCE";

// Registers the collation on an open SQLite connection; false when the driver gives no handle.
bool install(const QSqlDatabase& db);

// "column COLLATE TURKCE": an ORDER BY term for a text column.
QString textOrder(const QString& column);

} // namespace TurkishCollation
