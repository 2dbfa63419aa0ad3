// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QString>

// Fixed texts of the update check and its dialog.
namespace UpdateTexts {

inline QString caption()
{
    return QStringLiteral("Yeni Sürüm Kontrol");
}
inline QString installButton()
{
    return QStringLiteral("Yükle");
}
inline QString closeButton()
{
    return QStringLiteral("Kapat");
}

inline QString cannotConnect()
{
    return QStringLiteral(
        " Web sitesine bağlanılamıyor!\r\n\r\n Lütfen Internet bağlantınızı kontrol ediniz.");
}
inline QString noUpdateValues(const QString& url)
{
    return QStringLiteral(
               " Güncelleme değerleri bulunamıyor!\r\n\r\n Lütfen programın sürüm kontrol dosyasını "
               "kontrol edin.\r\n\r\n (%1)")
        .arg(url);
}
inline QString newVersion(const QStringList& files)
{
    QString text =
        QStringLiteral(" Programın yeni bir sürümü mevcut.\r\n Bilgisayarınıza indirmek için lütfen "
                       "\"Yükle\" butonuna tıklayın.\r\n\r\n");
    for (const QString& f : files)
        text += f + QStringLiteral("\r\n");
    return text;
}
inline QString upToDate()
{
    return QStringLiteral(" Program Zaten Güncel");
}
// A description whose signature does not match the maker's key is taken as no update.
inline QString dataFolderEntry(const QString& entry)
{
    return QStringLiteral(" Güncelleme reddedildi: Data klasörüne (veritabanı, yedekler, sunucu ayarı) "
                          "yazmak istiyor (%1). Hiçbir dosya değiştirilmedi.")
        .arg(entry);
}
inline QString notSigned()
{
    return QStringLiteral(" Güncelleme bilgisi doğrulanamadı!");
}

inline QString mainProgramWait()
{
    return QStringLiteral("Programın son hali indirilirken lütfen bekleyiniz.");
}

// The dead ends of a shown dialog; the "Kapat" button is offered beside them.
inline QString transferFailed(const QString& name)
{
    return QStringLiteral("%1 indirilemedi.").arg(name);
}
inline QString fileRefused(const QString& name)
{
    return QStringLiteral("%1 doğrulanamadı, güncelleme yapılmadı.").arg(name);
}
inline QString fileNotWritten(const QString& name)
{
    return QStringLiteral("%1 yazılamadı, güncelleme yapılmadı.").arg(name);
}
inline QString programNotReplaced()
{
    return QStringLiteral("Programın yeni hali yerine konamadı.");
}
inline QString checkFailed()
{
    return QStringLiteral("Güncelleme bilgisi alınamadı.");
}

// The transfer's own errors (kept apart from network errors).
inline QString tooLarge(const QString& url)
{
    return QStringLiteral("Dosya çok büyük: %1").arg(url);
}
inline QString redirectRefused(const QString& url)
{
    return QStringLiteral("Başka bir sunucuya yönlendirme reddedildi: %1").arg(url);
}

inline QString connecting(const QString& host)
{
    return QStringLiteral("Bağlanılıyor: %1").arg(host);
}
inline QString disconnected()
{
    return QStringLiteral("Disconnected.");
}
// "Yükleniyor: <total> >> <received> Kb", each in Kb with two decimals and Turkish separators.
inline QString loading(qint64 total, qint64 received)
{
    const QLocale tr(QLocale::Turkish);
    return QStringLiteral("Yükleniyor: %1 >> %2 Kb")
        .arg(tr.toString(double(qMax<qint64>(total, 0)) / 1024.0, 'f', 2),
             tr.toString(double(received) / 1024.0, 'f', 2));
}
inline QString percent(int value)
{
    return QStringLiteral("%1 %").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace UpdateTexts
