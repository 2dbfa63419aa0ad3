// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuickExport.h"

#include "report_engine/Exporters.h"

#include <QDir>
#include <QSettings>

// Before the first remember() both strings come back empty, so isSet() on the result is false. The
// group and key names here must match those written there.
QuickExport::Choice QuickExport::last()
{
    QSettings s(QStringLiteral("Velmora"), QStringLiteral("Velmora"));
    s.beginGroup(QStringLiteral("Onizleme"));
    return {s.value(QStringLiteral("SonBicim")).toString(), s.value(QStringLiteral("SonKlasor")).toString()};
}

void QuickExport::remember(const QString& format, const QString& folder)
{
    QSettings s(QStringLiteral("Velmora"), QStringLiteral("Velmora"));
    s.beginGroup(QStringLiteral("Onizleme"));
    s.setValue(QStringLiteral("SonBicim"), format);
    s.setValue(QStringLiteral("SonKlasor"), folder);
}

QString QuickExport::baseName(const QString& title)
{
    QString name;
    // simplified() has already turned tabs and line breaks into single spaces, so the title "A/B:
    // 1." becomes "A_B_ 1." here.
    for (QChar c : title.simplified())
        name += (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c)) ? QLatin1Char('_') : c;
    // Windows does not keep trailing dots or spaces in file names: "A_B_ 1." ends as "A_B_ 1", and
    // a title made of dots alone falls back to "Rapor".
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Rapor") : name;
}

QString QuickExport::pathFor(const QString& title, const Choice& choice)
{
    return QDir(choice.folder)
        .filePath(baseName(title) + QLatin1Char('.') + report::exportSuffix(choice.format));
}
