// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Fixed Turkish texts of the spreadsheet reader: why a workbook could not be read.
namespace SpreadsheetTexts {

// Used when the file cannot be opened at all, before anything is known about its format.
inline QString cannotOpen(const QString& path)
{
    return QStringLiteral("Dosya açılamadı: %1").arg(path);
}
inline QString notSpreadsheet(const QString& path)
{
    return QStringLiteral("Dosya bir çalışma kitabı değil ya da biçimi tanınmıyor: %1").arg(path);
}
inline QString damaged(const QString& path)
{
    return QStringLiteral("Dosya bozuk ya da eksik, okunamadı: %1").arg(path);
}
// Covers both a compound file over its size limit and a zip part that ZipArchive reports as too
// large.
inline QString tooLarge(const QString& path)
{
    return QStringLiteral("Dosyanın içeriği açıldığında okunamayacak kadar büyük: %1").arg(path);
}
inline QString forbiddenXml(const QString& path)
{
    return QStringLiteral("Dosyada izin verilmeyen XML tanımları (DTD, varlık) var, okunmadı: %1").arg(path);
}
inline QString passwordProtected(const QString& path)
{
    return QStringLiteral("Çalışma kitabı parola ile korunuyor. Parolayı kaldırıp yeniden kaydediniz: %1")
        .arg(path);
}
// Numbers are filled in one after the other; neither can contain a place marker, so chaining is
// sound. Sheet 5 of 3 reads "5 numaralı sayfa yok (sayfa sayısı: 3)".
inline QString noSuchSheet(int number, int sheetCount)
{
    return QStringLiteral("Çalışma kitabında %1 numaralı sayfa yok (sayfa sayısı: %2).")
        .arg(number)
        .arg(sheetCount);
}

} // namespace SpreadsheetTexts
