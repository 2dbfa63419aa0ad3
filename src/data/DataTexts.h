#pragma once

#include <QString>

// Fixed texts of the data layer's own errors (the database engine's errors keep their own text).
namespace DataTexts {

inline QString datasetClosed(const QString& dataset, const QString& operation)
{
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
inline QString upgradeFailed(const QString& engineText)
{
    return QStringLiteral("Veritabanı yeni sürüme yükseltilemedi; hiçbir şey değiştirilmedi.\n%1")
        .arg(engineText);
}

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
    return QStringLiteral("Veritabanı sunucusuyla bağlantı kesildi (%1).\n"
                          "Kaydedilmiş sonuçlar sunucuda duruyor; sunucu yeniden çalıştığında "
                          "TARAMAYI BAŞLAT ile kaldığınız yerden devam edebilirsiniz.")
        .arg(server);
}

} // namespace DataTexts
