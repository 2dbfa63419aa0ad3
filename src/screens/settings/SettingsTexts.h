// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QDir>
#include <QString>

// Fixed texts of the general settings screen.
namespace SettingsTexts {

// Supplies the Turkish wording of the settings page, its backup and restore messages included,
// through free functions that share no state and can be called in any order. The plain ones return
// a literal stored in the program itself, so repeated calls allocate nothing. The others take
// paths, counts or error texts from the caller and put them into numbered places with
// QString::arg. Whether a message is true of the present situation is left to the caller, since
// nothing is checked here.
inline QString headline()
{
    return QStringLiteral("GENEL AYARLAR");
}
inline QString closeHint()
{
    return QStringLiteral("Kapat");
}
inline QString personalHeading()
{
    return QStringLiteral("KİŞİSEL BİLGİLER");
}
inline QString professionalHeading()
{
    return QStringLiteral("PROFESYONEL BİLGİLER");
}
inline QString nameLabel()
{
    return QStringLiteral("Ad Soyad");
}
inline QString addressLabel()
{
    return QStringLiteral("Adres");
}
inline QString provinceLabel()
{
    return QStringLiteral("Şehir");
}
inline QString districtLabel()
{
    return QStringLiteral("İlçe");
}
inline QString phoneLabel()
{
    return QStringLiteral("Telefon");
}
inline QString mobileLabel()
{
    return QStringLiteral("GSM");
}
inline QString emailLabel()
{
    return QStringLiteral("E- Posta");
}
inline QString schoolLabel()
{
    return QStringLiteral("Kurum Adı");
}
inline QString branchLabel()
{
    return QStringLiteral("Branşı");
}
inline QString groupHeadCheck()
{
    return QStringLiteral("Zümre Başkanı İseniz Lütfen İşaretleyiniz.");
}
inline QString passwordLabel()
{
    return QStringLiteral("Şifre");
}
inline QString removePasswordButton()
{
    return QStringLiteral("Şifreyi Kaldır");
}
inline QString logoLabel()
{
    return QStringLiteral("Kurum Logosu");
}
inline QString loadLogoButton()
{
    return QStringLiteral("Logo Yükle");
}
inline QString removeLogoButton()
{
    return QStringLiteral("Logoyu Kaldır");
}
inline QString noLogo()
{
    return QStringLiteral("Logo yok");
}
inline QString logoDialogCaption()
{
    return QStringLiteral("Kurum Logosu");
}
inline QString allFilesFilter()
{
    return QStringLiteral("Tüm Dosyalar (*)");
}
inline QString ktt1Label()
{
    return QStringLiteral("KTT-1");
}
inline QString ktt2Label()
{
    return QStringLiteral("KTT-2");
}
inline QString sbs1Label()
{
    return QStringLiteral("SBS-1");
}
inline QString sbs2Label()
{
    return QStringLiteral("SBS-2");
}

inline QString chooseProvince()
{
    return QStringLiteral("Lütfen Yaşadığınız Şehri Seçiniz.");
}
inline QString passwordSetHint()
{
    return QStringLiteral("Kayıtlı bir şifre var. Değiştirmek için yenisini yazınız.");
}
// Tells the teacher that an empty password opens the program, so it suits only the state without a
// stored password; passwordSetHint is its counterpart.
inline QString noPasswordHint()
{
    return QStringLiteral("Şifre yok: programa boş şifreyle girilir.");
}
inline QString confirmRemovePassword()
{
    return QStringLiteral("Program Giriş Şifresi Kaldırılacak Onaylıyormusunuz");
}
inline QString passwordNotStored()
{
    return QStringLiteral("Şifre kaydedilemedi.");
}

inline QString backupHeading()
{
    return QStringLiteral("YEDEKLER");
}
inline QString backupButton()
{
    return QStringLiteral("Yedekle");
}
inline QString restoreButton()
{
    return QStringLiteral("Yedekten Geri Yükle");
}
inline QString backupHint()
{
    // The two adjacent literals are joined into one when compiled, so the space before the first
    // closing quote is what separates the sentences.
    return QStringLiteral("Program her açılışta Data klasöründeki Yedek klasörüne kendiliğinden yedek alır. "
                          "Yedekle ile bir kopyayı seçtiğiniz klasöre ya da USB belleğe kaydedebilirsiniz.");
}
inline QString openDataFolderButton()
{
    return QStringLiteral("Klasörü Aç");
}
inline QString dataFolder(const QString& folder)
{
    // The folder is inserted exactly as given, without a change of separators, so the caller
    // decides how it is spelled.
    return QStringLiteral("Veriler bu klasörde: %1").arg(folder);
}
inline QString dataOnServer(const QString& server)
{
    return QStringLiteral("Veriler okulun sunucusunda: %1").arg(server);
}
inline QString backupFolderCaption()
{
    return QStringLiteral("Yedeğin Kaydedileceği Klasörü Seçiniz");
}
inline QString backupOnServer()
{
    return QStringLiteral("Bu bilgisayar okulun veritabanı sunucusunu kullanıyor. Yedekleri sunucunun "
                          "yöneticisi sunucuda alır ve geri yükler.");
}
inline QString backedUp(const QString& path)
{
    // Qt paths use forward slashes, so the path is turned into the platform's form for display
    // only: on Windows "D:/Yedek/a.db" is shown as "D:\Yedek\a.db", elsewhere it stays the same.
    return QStringLiteral("Veritabanının yedeği alındı:\n%1").arg(QDir::toNativeSeparators(path));
}
inline QString backupFailed(const QString& folder, const QString& error)
{
    // Both values go into one arg call, which fills %1 and %2 in a single pass. A folder called
    // "/mnt/%2" therefore keeps its name; with two chained calls the error text would land inside
    // it. The wording also states that the database was not touched, so it fits only failures
    // where that holds.
    return QStringLiteral("Yedek alınamadı; veritabanına dokunulmadı. Lütfen seçtiğiniz klasörü ve "
                          "oradaki boş yeri kontrol ediniz:\n%1\n\n%2")
        .arg(QDir::toNativeSeparators(folder), error);
}
inline QString restoreFileCaption()
{
    return QStringLiteral("Geri Yüklenecek Yedeği Seçiniz");
}
inline QString backupFilesFilter()
{
    // Two semicolons separate the filters of a Qt file dialog. The second one also lets the
    // teacher pick a backup that was renamed to another ending.
    return QStringLiteral("Veritabanı Yedekleri (*.db);;Tüm Dosyalar (*)");
}
inline QString notABackup(const QString& path, const QString& error)
{
    // Path and error are filled in one pass, as in backupFailed, so percent signs in the path
    // cannot take the place meant for the error.
    return QStringLiteral("Seçilen dosya geri yüklenebilecek sağlam bir veritabanı yedeği değil:\n%1\n\n%2")
        .arg(QDir::toNativeSeparators(path), error);
}
inline QString confirmRestore(const QString& path, const QDateTime& taken, int exams, int students,
                              int results)
{
    // The first arg call fills %1 and %2 together. Each later call fills the lowest place still
    // open, so the order of the calls decides which count goes where: with 12 exams, 340 students
    // and 2900 results, %3 becomes 12, %4 becomes 340 and %5 becomes 2900, without digit grouping.
    // In the date pattern MM is the month and mm the minutes, so 5 March 2026 at 14:07 reads
    // "05.03.2026 14:07".
    return QStringLiteral("Seçilen yedek:\n%1\n\nTarihi: %2\nSınav sayısı: %3\nÖğrenci sayısı: %4\n"
                          "Sınav sonucu sayısı: %5\n\n"
                          "Şu anki veritabanının yerine bu yedek yüklenecek; yedeğin tarihinden sonra "
                          "girilen kayıtlar görünmez olacak. Şu anki veritabanının bir kopyası önce "
                          "Data klasöründeki Yedek klasörüne alınır.\n\nGeri yükleme yapılsın mı?")
        .arg(QDir::toNativeSeparators(path), taken.toString(QStringLiteral("dd.MM.yyyy HH:mm")))
        .arg(exams)
        .arg(students)
        .arg(results);
}
inline QString restoredFromBackup(const QString& preRestoreCopy)
{
    return QStringLiteral("Veritabanı seçilen yedekten geri yüklendi.\n\n"
                          "Geri yüklemeden önceki veritabanının kopyası:\n%1")
        .arg(QDir::toNativeSeparators(preRestoreCopy));
}
// The success message for a restore over a damaged database. It names the damaged file that was
// kept, where restoredFromBackup names a copy made beforehand, so the two cannot be exchanged.
inline QString restoredKeepingDamaged(const QString& keptAs)
{
    return QStringLiteral("Veritabanı seçilen yedekten geri yüklendi.\n\n"
                          "Bozuk dosya silinmedi, şu adla saklandı:\n%1")
        .arg(QDir::toNativeSeparators(keptAs));
}
inline QString restoreFailed(const QString& error)
{
    // Promises that the present database is still in place; show it only when the failed restore
    // left that file where it was.
    return QStringLiteral("Yedek geri yüklenemedi; şu anki veritabanı yerinde duruyor.\n\n%1").arg(error);
}

} // namespace SettingsTexts
