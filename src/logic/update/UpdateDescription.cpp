// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UpdateDescription.h"

#include "IniText.h"
#include "UpdatePaths.h"

// Turns the description's bytes into a version, a site root, a main program and a file list, using
// IniText for the keys and UpdateEntry for the values. Local paths are judged by UpdatePaths as
// they are read. A missing or unreadable version counts as 1.
UpdateDescription UpdateDescription::parse(const QByteArray& bytes)
{
    const IniText ini = IniText::parse(bytes);
    UpdateDescription d;
    d.version = ini.integer(QStringLiteral("Update"), QStringLiteral("Versiyon"), 1);
    d.siteRoot = ini.value(QStringLiteral("Update"), QStringLiteral("SiteRoot"));
    d.mainProgram = UpdateEntry::parse(ini.value(QStringLiteral("APP"), QStringLiteral("AnaProgram")));
    // Has to come before the next check, which may blank the entry and lose its path.
    if (UpdatePaths::isInDataFolder(d.mainProgram.local))
        d.refusedEntry = d.mainProgram.local;
    if (!UpdatePaths::isSafeLocalPath(d.mainProgram.local))
        d.mainProgram = {};
    // Gaps in the numbering are skipped: Dosya1 and Dosya3 alone still give two entries.
    for (int n = 1; n <= maxFiles; ++n) {
        const QString text = ini.value(QStringLiteral("Files"), QStringLiteral("Dosya%1").arg(n));
        if (text.trimmed().isEmpty())
            continue;
        const UpdateEntry entry = UpdateEntry::parse(text);
        if (UpdatePaths::isInDataFolder(entry.local) && d.refusedEntry.isEmpty())
            d.refusedEntry = entry.local;
        if (UpdatePaths::isSafeLocalPath(entry.local))
            d.files << entry;
    }
    return d;
}

QStringList UpdateDescription::fileTexts() const
{
    QStringList texts;
    for (const UpdateEntry& e : files)
        texts << e.text;
    return texts;
}
