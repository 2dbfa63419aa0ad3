// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QString>

// Turkish case rules for texts matched as typed: i/İ and ı/I are pairs, so "fi" finds "FİZİK" and
// "kı" finds "KIMYA" (QString's own case folding pairs i with I).
namespace TurkishText {

inline QLocale locale()
{
    return QLocale(QLocale::Turkish, QLocale::Turkey);
}
// The Turkish pairs set by hand, the rest by Unicode: QLocale's case rules come from ICU, which a
// Qt built without it (the Windows program's) does not have.
inline QString lower(QString text)
{
    text.replace(QLatin1Char('I'), QChar(0x0131)).replace(QChar(0x0130), QLatin1Char('i'));
    return text.toLower();
}
inline QString upper(QString text)
{
    text.replace(QLatin1Char('i'), QChar(0x0130));
    return text.toUpper();
}

inline bool sameIgnoringCase(const QString& a, const QString& b)
{
    return lower(a) == lower(b);
}
inline bool startsWithIgnoringCase(const QString& text, const QString& beginning)
{
    return lower(text).startsWith(lower(beginning));
}

} // namespace TurkishText
