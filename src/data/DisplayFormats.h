// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QString>

// How values are shown and typed as text everywhere: dates as dd.mm.yyyy, numbers with the
// Turkish decimal comma.
namespace DisplayFormats {

inline QString dateFormat()
{
    return QStringLiteral("dd.MM.yyyy");
}
inline QChar dateSeparator()
{
    return QLatin1Char('.');
}

// The Turkish locale without group separators, so "1234,5" reads back as it is shown.
inline QLocale numberLocale()
{
    QLocale locale(QLocale::Turkish, QLocale::Turkey);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// Captions keep the "\r" line breaks of their texts; a widget shows them as new lines.
inline QString captionText(const QString& caption)
{
    QString text = caption;
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace DisplayFormats
