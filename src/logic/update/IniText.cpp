// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "IniText.h"

#include <QStringList>

// Reads INI text into one flat hash, in which section and key are joined into a single lookup name
// by id(). The lookups build their name the same way, which is what makes them ignore case. Keys
// ahead of the first section line are stored under an empty section name.
IniText IniText::parse(const QByteArray& bytes)
{
    IniText ini;
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QString section;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Drops lines without "=" and lines with nothing before it.
        if (eq <= 0)
            continue;
        const QString key = id(section, line.left(eq).trimmed());
        if (!ini.m_values.contains(key))
            ini.m_values.insert(key, line.mid(eq + 1).trimmed());
    }
    return ini;
}

QString IniText::id(const QString& section, const QString& key)
{
    // The null character keeps the parts apart: "ab" with "c" and "a" with "bc" would otherwise
    // give the same name.
    return section.toLower() + QChar(0) + key.toLower();
}

bool IniText::contains(const QString& section, const QString& key) const
{
    return m_values.contains(id(section, key));
}

QString IniText::value(const QString& section, const QString& key) const
{
    return m_values.value(id(section, key));
}

int IniText::integer(const QString& section, const QString& key, int fallback) const
{
    bool ok = false;
    const int n = value(section, key).toInt(&ok, 10);
    // Text such as "12a", or a number too large for int, also gives the fallback.
    return ok ? n : fallback;
}
