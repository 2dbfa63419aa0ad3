// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Fixed texts of the preview's file, outline, page setup, e-mail and dot-matrix printer functions,
// and of the widget-free classes behind them.
namespace PreviewTexts {
// The literals hold Turkish letters such as ç and ş, so this file must stay in UTF-8 and be
// compiled as such.
inline QString open()
{
    return QStringLiteral("Aç");
}
inline QString openHint()
{
    return QStringLiteral("Kaydedilmiş hazır raporu aç");
}
inline QString save()
{
    return QStringLiteral("Kaydet");
}
inline QString saveHint()
{
    return QStringLiteral("Hazır raporu dosyaya kaydet");
}
inline QString quickExport()
{
    return QStringLiteral("Hızlı Dışa Aktar");
}
// The text comes back with %1 still in it; the caller fills it with arg().
inline QString quickExportHint()
{
    return QStringLiteral("Son kullanılan biçimde, son kullanılan klasöre dışa aktar (%1)");
}
inline QString outline()
{
    return QStringLiteral("Anahat");
}
inline QString outlineHint()
{
    return QStringLiteral("Rapor anahattını göster / gizle");
}
inline QString pageSetup()
{
    return QStringLiteral("Sayfa Ayarları");
}
inline QString pageSetupHint()
{
    return QStringLiteral("Kağıt, yön ve kenar boşlukları (bu rapor için)");
}
// The part in brackets is the pattern a Qt file dialog filters by, so it must survive any
// rewording.
inline QString reportFileFilter()
{
    return QStringLiteral("Hazır Rapor (*.vrp)");
}
// %1 is left open for the caller to fill.
inline QString exported()
{
    return QStringLiteral("Rapor dışa aktarıldı: %1");
}
inline QString openFolder()
{
    return QStringLiteral("Klasörü Aç");
}
// Unlike the texts that leave %1 to the caller, this one is already filled in. A further arg()
// could replace a "%1" that is part of the folder's name.
inline QString folderNotOpened(const QString& folder)
{
    return QStringLiteral("Klasör açılamadı:\n%1").arg(folder);
}

// The prepared-report file.
inline QString notAReportFile()
{
    return QStringLiteral("Bu dosya bir hazır rapor dosyası değil.");
}
inline QString damagedReportFile()
{
    return QStringLiteral("Rapor dosyası bozuk ya da eksik; açılamadı.");
}
// %1 takes the version number of the file, not that of the program.
inline QString newerReportFile()
{
    return QStringLiteral("Bu rapor dosyası programın daha yeni bir sürümüyle kaydedilmiş (dosya sürümü "
                          "%1). Açmak için programı güncelleyiniz.");
}
// Fill both places with one arg(a, b) call. With chained calls a file named "a%2.vrp" would have
// the second value written into its name as well.
inline QString reportFileNotSaved()
{
    return QStringLiteral("Rapor dosyası kaydedilemedi: %1 (%2)");
}
// Same two places as reportFileNotSaved(), so the same single arg(a, b) call fits here.
inline QString reportFileNotOpened()
{
    return QStringLiteral("Rapor dosyası açılamadı: %1 (%2)");
}

// Page setup.
inline QString paper()
{
    return QStringLiteral("Kağıt");
}
inline QString orientation()
{
    return QStringLiteral("Yön");
}
inline QString portrait()
{
    return QStringLiteral("Dikey");
}
inline QString landscape()
{
    return QStringLiteral("Yatay");
}
// The label promises millimetres, while page sizes and margins are laid out in tenths: 15 in the
// field corresponds to 150 in the layout.
inline QString margins()
{
    return QStringLiteral("Kenar boşlukları (mm)");
}
inline QString marginLeft()
{
    return QStringLiteral("Sol");
}
inline QString marginTop()
{
    return QStringLiteral("Üst");
}
inline QString marginRight()
{
    return QStringLiteral("Sağ");
}
inline QString marginBottom()
{
    return QStringLiteral("Alt");
}

// E-mail.
inline QString email()
{
    return QStringLiteral("E-posta ile Gönder...");
}
// The same words as email() without the trailing dots, which by convention mark a command that
// asks for more before it acts.
inline QString emailTitle()
{
    return QStringLiteral("E-posta ile Gönder");
}
inline QString server()
{
    return QStringLiteral("Sunucu");
}
inline QString port()
{
    return QStringLiteral("Port");
}
inline QString security()
{
    return QStringLiteral("Güvenlik");
}
inline QString securityNone()
{
    return QStringLiteral("Yok");
}
inline QString securityStartTls()
{
    return QStringLiteral("STARTTLS");
}
inline QString securityTls()
{
    return QStringLiteral("SSL/TLS");
}
inline QString userName()
{
    return QStringLiteral("Kullanıcı adı");
}
inline QString password()
{
    return QStringLiteral("Şifre");
}
// A promise to the user: the password is stored nowhere and is asked for again at each sending.
// Code that remembers it would make this text untrue.
inline QString passwordNote()
{
    return QStringLiteral("Şifre hiçbir yere kaydedilmez; her gönderimde yeniden sorulur.");
}
inline QString sender()
{
    return QStringLiteral("Gönderen");
}
inline QString addressee()
{
    return QStringLiteral("Alıcı");
}
inline QString subject()
{
    return QStringLiteral("Konu");
}
inline QString messageText()
{
    return QStringLiteral("Mesaj");
}
inline QString attachmentFormat()
{
    return QStringLiteral("Ek biçimi");
}
inline QString sending()
{
    return QStringLiteral("E-posta gönderiliyor...");
}
inline QString sent()
{
    return QStringLiteral("E-posta gönderildi.");
}
// Names the server, sender and addressee as required; the text has to change together with the set
// of fields that must be filled.
inline QString mailFieldsMissing()
{
    return QStringLiteral("Sunucu, gönderen ve alıcı adresleri doldurulmalıdır.");
}
// %1 is the server and %2 the port, so the order of the arguments matters.
inline QString connectionRefused()
{
    return QStringLiteral("Sunucuya bağlanılamadı: %1 (port %2) bağlantıyı reddetti.");
}
inline QString hostNotFound()
{
    return QStringLiteral("Sunucu bulunamadı: %1");
}
inline QString connectionFailed()
{
    return QStringLiteral("Sunucuyla bağlantı kurulamadı ya da koptu: %1");
}
inline QString tlsFailed()
{
    return QStringLiteral("Güvenli bağlantı (TLS) kurulamadı: %1");
}
// Tells the user that the connection was given up, not that it went on unencrypted.
inline QString startTlsMissing()
{
    return QStringLiteral("Sunucu STARTTLS desteklemiyor; güvenli bağlantı kurulamadı.");
}
inline QString authFailed()
{
    return QStringLiteral("Sunucu kullanıcı adını ya da şifreyi kabul etmedi: %1");
}
// Lists the sign-in methods by name, so it must be kept in step with those the mail code can use.
inline QString authUnsupported()
{
    return QStringLiteral("Sunucu desteklenen bir kimlik doğrulama yöntemi (PLAIN, LOGIN) sunmuyor.");
}
// The two choices named here are the labels returned by securityStartTls() and securityTls(); if
// those change, the user would look for an entry that is not there.
inline QString passwordInClear()
{
    return QStringLiteral(
        "Şifre şifrelenmemiş bağlantıda gönderilmez; güvenlik olarak STARTTLS ya da SSL/TLS "
        "seçiniz.");
}
// %1 is the waiting time in seconds, as the unit is part of the text.
inline QString mailTimeout()
{
    return QStringLiteral("Sunucu %1 saniye içinde yanıt vermedi (zaman aşımı).");
}
inline QString mailRejected()
{
    return QStringLiteral("Sunucu iletiyi kabul etmedi: %1");
}
inline QString mailCancelled()
{
    return QStringLiteral("Gönderim iptal edildi.");
}

// Dot-matrix printer.
inline QString dotMatrix()
{
    return QStringLiteral("Nokta Vuruşlu Yazıcı...");
}
inline QString dotMatrixTitle()
{
    return QStringLiteral("Nokta Vuruşlu Yazıcı");
}
inline QString choosePrinter()
{
    return QStringLiteral("Yazıcı:");
}
inline QString noPrinter()
{
    return QStringLiteral("Sistemde tanımlı yazıcı bulunamadı.");
}
// %1 takes the reason for the failure, placed after the colon.
inline QString rawPrintFailed()
{
    return QStringLiteral("Yazıcıya gönderilemedi: %1");
}
} // namespace PreviewTexts
