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
inline QString lower(const QString& text)
{
    return locale().toLower(text);
}
inline QString upper(const QString& text)
{
    return locale().toUpper(text);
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
