// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TurkishCollation.h"

#include <QCollator>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

namespace TurkishCollation {

namespace {

int compareUtf16(void*, int leftBytes, const void* left, int rightBytes, const void* right)
{
    // One collator per thread: QCollator is not safe to share between threads.
    thread_local const QCollator collator(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QStringView a(static_cast<const char16_t*>(left), leftBytes / 2);
    const QStringView b(static_cast<const char16_t*>(right), rightBytes / 2);
    const int order = collator.compare(a, b);
    if (order != 0)
        return order;
    // Names equal to the collator (differing only in ways it ignores) still need a stable order.
    return a.compare(b);
}

} // namespace

bool install(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    auto* connection = *static_cast<sqlite3* const*>(handle.constData());
    if (!connection)
        return false;
    return sqlite3_create_collation_v2(connection, name, SQLITE_UTF16, nullptr, &compareUtf16, nullptr) ==
           SQLITE_OK;
}

QString textOrder(const QString& column)
{
    return column + QStringLiteral(" COLLATE ") + QLatin1String(name);
}

} // namespace TurkishCollation
