// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Fixed texts of the data layer's own errors (the database engine's errors keep their own text).
namespace DataTexts {

inline QString noProgramTables()
{
    return QStringLiteral("Dosyada programın tabloları yok (boş bir dosya ya da başka bir programın dosyası).");
}
inline QString datasetClosed(const QString& dataset, const QString& operation)
{
    // Both values go in with one arg() call, which replaces %1 and %2 in a single pass. With
    // chained calls, a dataset name that itself held "%2" would be filled in a second time.
    return QStringLiteral("%1 açık değil; \"%2\" yapılamadı.").arg(dataset, operation);
}
inline QString unknownField(const QString& dataset, const QString& field)
{
    return QStringLiteral("%1: %2 alanı bulunamadı.").arg(dataset, field);
}
inline QString notEditing(const QString& dataset)
{
    return QStringLiteral("%1 düzenleme ya da ekleme durumunda değil.").arg(dataset);
}
inline QString emptyDataset(const QString& dataset)
{
    return QStringLiteral("%1 boş; bu işlem yapılamaz.").arg(dataset);
}
// The parameters come as field, then text, but the sentence names the text first, so arg()
// receives them the other way round: field "Puan" with text "abc" gives "'abc' Puan alanı için
// geçerli bir değer değil."
inline QString notAValue(const QString& field, const QString& text)
{
    return QStringLiteral("'%1' %2 alanı için geçerli bir değer değil.").arg(text, field);
}
inline QString newerDatabase(int version)
{
    return QStringLiteral("Veritabanı bu programdan daha yeni bir sürümle yazılmış (sürüm %1). "
                          "Lütfen programın yeni sürümünü kurunuz.")
        .arg(version);
}
// The sentence promises that nothing was changed, so it fits only a failure whose changes have
// been rolled back. The engine's own text follows on a line of its own.
inline QString upgradeFailed(const QString& engineText)
{
    return QStringLiteral("Veritabanı yeni sürüme yükseltilemedi; hiçbir şey değiştirilmedi.\n%1")
        .arg(engineText);
}

// The sentence reports a deletion, so it fits only a count above zero. A Turkish noun stays
// singular after a number, so 1 and 25 need no separate wording.
inline QString duplicateResultsRemoved(int rows)
{
    return QStringLiteral("Veritabanı yeni sürüme yükseltildi. Aynı öğrencinin aynı sınavına ait %1 fazla "
                          "sonuç satırı silindi; her öğrencinin en son okunan sonucu kaldı.")
        .arg(rows);
}
inline QString oneStatementOnly()
{
    return QStringLiteral("Bir sorgu metni tek bir SQL cümlesi içerebilir.");
}
inline QString serverLost(const QString& server)
{
    // TARAMAYI BAŞLAT is quoted here as the user reads it on the screen; if that command is
    // renamed, this text must follow. The same sentence promises that scanning resumes where it
    // stopped.
    return QStringLiteral("Veritabanı sunucusuyla bağlantı kesildi (%1).\n"
                          "Kaydedilmiş sonuçlar sunucuda duruyor; sunucu yeniden çalıştığında "
                          "TARAMAYI BAŞLAT ile kaldığınız yerden devam edebilirsiniz.")
        .arg(server);
}

// The command-line tools on a data folder that holds no database yet.
inline QString databaseMissing(const QString& file)
{
    return QStringLiteral("Veritabanı bulunamadı:\n%1\n\nProgram veritabanını ilk açılışında oluşturur: "
                          "programı bir kez açınız ya da --data ile Data klasörünü gösteriniz.")
        .arg(file);
}

// The data folder of an installed program, made on its first start.
inline QString dataFolderNotWritable(const QString& folder)
{
    // Unlike dataFolderReadOnly(), this text announces that the program will close and has changed
    // nothing, so the caller has to end the program after showing it.
    return QStringLiteral("Verilerin tutulacağı klasöre yazılamıyor:\n%1\n\n"
                          "Program bu klasörde hiçbir şeyi değiştirmedi ve kapanacak. Lütfen klasörün "
                          "size ait ve yazılabilir olduğundan emin olup programı yeniden açınız.")
        .arg(folder);
}
inline QString dataFolderReadOnly(const QString& folder)
{
    // Here the records already exist and the text says that the program opens read-only, so the
    // caller goes on, but without allowing new records.
    return QStringLiteral("Verilerin tutulduğu klasöre yazılamıyor:\n%1\n\n"
                          "Kayıtlarınız yerinde duruyor; program salt okunur açılıyor, yeni kayıt "
                          "yapılamaz. Lütfen klasörün size ait ve yazılabilir olduğundan emin olup "
                          "programı yeniden açınız.")
        .arg(folder);
}
inline QString seedMissing(const QString& folder)
{
    return QStringLiteral("Programla gelen il, ilçe ve branş listeleri bulunamadı:\n%1\n\n"
                          "Veritabanı oluşturulamadı. Lütfen programı yeniden kurunuz.")
        .arg(folder);
}
inline QString databaseNotMade(const QString& file, const QString& engineText)
{
    // The path and the engine's text are replaced in one pass, so a percent sign followed by a
    // digit in a folder name is not taken for a placeholder.
    return QStringLiteral("Veritabanı oluşturulamadı:\n%1\n\n%2").arg(file, engineText);
}
inline QString settingsRecordNotWritten(const QString& engineText)
{
    return QStringLiteral("Ayarlar kaydı yazılamadı.\n%1").arg(engineText);
}

// A text that should have been a whole number (a version file's, a spreadsheet cell's).
inline QString notAnInteger(const QString& text)
{
    return QStringLiteral("'%1' geçerli bir tamsayı değeri değil.").arg(text);
}
inline QString versionLineMissing()
{
    return QStringLiteral("Sürüm dosyasında ikinci satır yok.");
}

} // namespace DataTexts
