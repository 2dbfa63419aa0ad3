/*
 * Holds the preview's Turkish captions and messages as inline functions, each building its string
 * from a literal, so that several sources can include the header without duplicate definitions.
 */
#pragma once

#include <QString>

// Fixed texts of the report preview.
namespace ReportTexts {
inline QString previewTitle()
{
    return QStringLiteral("Önizleme");
}
inline QString print()
{
    return QStringLiteral("Yazdır");
}
inline QString exportMenu()
{
    return QStringLiteral("Dışa Aktar");
}
inline QString firstPage()
{
    return QStringLiteral("İlk Sayfa");
}
inline QString previousPage()
{
    return QStringLiteral("Önceki Sayfa");
}
inline QString nextPage()
{
    return QStringLiteral("Sonraki Sayfa");
}
inline QString lastPage()
{
    return QStringLiteral("Son Sayfa");
}
inline QString find()
{
    return QStringLiteral("Bul");
}
inline QString close()
{
    return QStringLiteral("Kapat");
}
// More than a caption: the preview compares the zoom box's text with this and wholePage() to
// choose a fit, so the two must differ and must not read as a percentage.
inline QString pageWidth()
{
    return QStringLiteral("Sayfa Genişliği");
}
inline QString wholePage()
{
    return QStringLiteral("Tam Sayfa");
}
inline QString notFound()
{
    return QStringLiteral("Aranan metin bulunamadı.");
}
inline QString errorsTitle()
{
    return QStringLiteral("Rapor hataları");
}
} // namespace ReportTexts
