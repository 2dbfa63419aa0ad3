// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UpdateEntry.h"

#include <QStringList>

UpdateEntry UpdateEntry::parse(const QString& text)
{
    UpdateEntry entry;
    entry.text = text;
    QStringList fields = text.split(QLatin1Char(';'));
    // The last field also ends at a carriage return.
    QString& last = fields.last();
    const qsizetype cr = last.indexOf(QLatin1Char('\r'));
    if (cr >= 0)
        last.truncate(cr);
    entry.remote = fields.value(0);
    entry.local = fields.value(1);
    entry.hash = fields.value(2).trimmed();
    return entry;
}
