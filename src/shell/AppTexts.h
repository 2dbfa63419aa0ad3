// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Fixed texts of the entry, the entry dialog, the main window, the user guide and the About window.
namespace AppTexts {

// The three leading spaces are part of the caption; programName() gives the name without them.
inline QString mainCaption() { return QStringLiteral("   Velmora Üniversite"); }

inline QString entryHeading() { return QStringLiteral("Lütfen Programa Giriş Şifrenizi Giriniz."); }
inline QString entryButton() { return QStringLiteral("Giriş"); }
inline QString closeProgramButton() { return QStringLiteral("Programı Kapat"); }
inline QString wrongPassword() { return QStringLiteral("Lütfen Şifrenizi Kontrol Ediniz."); }
// The settings, and with them the password, cannot be read whole from the database file: the entry
// is refused, with the way back to a backup the program offers at its next start.
inline QString passwordUnreadable()
{
    // Adjacent literals are joined into one string, so each piece that runs on must end with its
    // own space. The text quotes closeProgramButton() and must change with it. It also describes
    // the start-up's behaviour: the offer to restore, and the damaged file kept under another
    // name. The -wal and -shm files are SQLite's companions of velmora.db; they are renamed with
    // it because a write-ahead log left behind belongs to the old database, not to the copied
    // backup.
    return QStringLiteral("Giriş şifresi okunamıyor: veritabanı dosyası bozuk, programın ayarlarının "
                          "kaydedildiği bölüm sağlam okunamadı. Şifre denetlenemediği için program bu "
                          "durumda açılmaz; şifreyle de şifresiz de giriş yapılamaz.\n\n"
                          "Son sağlam yedeğe dönmek için:\n"
                          "1. \"Programı Kapat\" ile programdan çıkın.\n"
                          "2. Programı yeniden başlatın. Veritabanının bozuk olduğu söylenip Data\\Yedek "
                          "klasöründeki son sağlam yedeğin geri yüklenmesi sorulduğunda \"Evet\" deyin. "
                          "Bozuk dosya silinmez, başka bir adla Data klasöründe saklanır.\n"
                          "3. Giriş şifresi, yedeğin alındığı tarihteki şifredir.\n\n"
                          "Açılışta sağlam bir yedek bulunamadığı söylendiyse: kendi aldığınız bir yedek "
                          "varsa programı kapatın, Data klasöründeki velmora.db dosyasının adını "
                          "değiştirin (silmeyin), yanında velmora.db-wal ve velmora.db-shm dosyaları "
                          "varsa onların adını da değiştirin, yedeğinizi Data klasörüne velmora.db "
                          "adıyla kopyalayıp programı yeniden başlatın. Yedek yoksa Data klasörünün bir "
                          "kopyasını alıp destek isteyiniz.");
}
// The same on the school's server: its backups are the server's, restored where it runs.
inline QString passwordUnreadableOnServer()
{
    // Gives no steps for files in the Data folder, because with a server configured
    // DatabaseStartup::start() neither checks nor backs up a local file. It sends the user to the
    // connection first and then to the server's administrator. It quotes closeProgramButton() as
    // well.
    return QStringLiteral("Giriş şifresi okunamıyor: programın ayarları okulun veritabanı sunucusundan "
                          "okunamadı. Şifre denetlenemediği için program bu durumda açılmaz; şifreyle "
                          "de şifresiz de giriş yapılamaz.\n\n"
                          "\"Programı Kapat\" ile programdan çıkın, sunucunun çalıştığını ve bu "
                          "bilgisayarın ona bağlanabildiğini kontrol edip programı yeniden başlatın. "
                          "Sorun sürerse sunucunun yöneticisine başvurun: sunucudaki veritabanının "
                          "yedeklerini sunucunun yöneticisi sunucuda alır ve geri yükler.");
}

// The caption is divided by a bare \r, not \n, so code that splits or compares it must look for
// that character. readingButton() and formsButton() also have a space before the \r, which belongs
// to their text.
inline QString examsButton() { return QStringLiteral("SINAV\rTANIMLARI"); }
inline QString readingButton() { return QStringLiteral("OKUMA \rDEĞERLENDİRME"); }
inline QString reportsButton() { return QStringLiteral("RAPORLAR"); }
inline QString studentsButton() { return QStringLiteral("ÖĞRENCİ\rİŞLEMLERİ"); }
inline QString settingsButton() { return QStringLiteral("GENEL\rAYARLAR"); }
inline QString formsButton() { return QStringLiteral("SINAV CEVAP \rFORMLARI"); }
inline QString exitButton() { return QStringLiteral("ÇIKIŞ"); }
inline QString form25() { return QStringLiteral("UNV 25 SORU ABCDE"); }
inline QString form50() { return QStringLiteral("UNV 50 SORU ABCDE"); }
inline QString form100() { return QStringLiteral("UNV 100 SORU ABCDE"); }
inline QString formMissing(const QString& path)
{
    // The path takes the place of %1 on a line of its own. A single arg() call does not search the
    // inserted text again, so a percent sign in a folder name is shown unchanged.
    return QStringLiteral("Cevap formu bulunamadı:\n%1\n\nProgramı yeniden kurmanız gerekebilir.").arg(path);
}
inline QString noPdfViewer()
{
    // Ends by asking whether to save the form instead, so it has to be shown with a yes or no
    // choice, not as a plain notice.
    return QStringLiteral("Bu bilgisayarda PDF dosyalarını açan bir program bulunamadı.\n\nCevap formunu "
                          "istediğiniz bir klasöre kaydedip oradan (ya da başka bir bilgisayardan) "
                          "yazdırabilirsiniz. Form kaydedilsin mi?");
}
inline QString saveFormCaption() { return QStringLiteral("Cevap Formunu Kaydet"); }
// A Qt file dialog filter: the pattern in parentheses does the matching and must stay as it is
// when the name is reworded.
inline QString pdfFilter() { return QStringLiteral("PDF Dosyası (*.pdf)"); }
inline QString formSaved(const QString& path)
{
    return QStringLiteral("Cevap formu kaydedildi:\n%1").arg(path);
}
inline QString formNotSaved(const QString& path)
{
    // Names the two things the user can check, write permission for the folder and free disk
    // space, whatever the actual cause was.
    return QStringLiteral("Cevap formu kaydedilemedi:\n%1\n\nKlasöre yazma izniniz olduğunu ve diskte yer "
                          "bulunduğunu kontrol ediniz.").arg(path);
}

// The user guide.
inline QString helpButton() { return QStringLiteral("Yardım"); }
inline QString helpCaption() { return QStringLiteral("Kullanım Kılavuzu"); }
inline QString helpContents() { return QStringLiteral("İçindekiler"); }
inline QString helpBack() { return QStringLiteral("Geri"); }
inline QString helpForward() { return QStringLiteral("İleri"); }
inline QString helpInBrowser() { return QStringLiteral("Tarayıcıda Aç"); }
inline QString helpClose() { return QStringLiteral("Kapat"); }
inline QString helpMissing(const QString& path)
{
    return QStringLiteral("Kullanım kılavuzu bulunamadı:\n%1\n\nProgramı yeniden kurmanız gerekebilir.").arg(path);
}
inline QString helpNoBrowser()
{
    // Says that the guide can be read "in this window", so it is true only when shown from the
    // guide's own window.
    return QStringLiteral("Kılavuzu açacak bir internet tarayıcısı bulunamadı. Kılavuz bu pencerede okunabilir.");
}

// The About window.
inline QString aboutButton() { return QStringLiteral("Hakkında"); }
inline QString aboutCaption() { return QStringLiteral("Velmora Üniversite Hakkında"); }
inline QString programName() { return QStringLiteral("Velmora Üniversite"); }
inline QString versionLine(const QString& version, int update)
{
    // The update number is added only when positive: "1.4" with 12 gives "Sürüm 1.4 (güncelleme
    // 12)", while 0 or a negative number gives "Sürüm 1.4".
    if (update > 0)
        return QStringLiteral("Sürüm %1 (güncelleme %2)").arg(version).arg(update);
    return QStringLiteral("Sürüm %1").arg(version);
}
inline QString copyrightLine() { return QStringLiteral("Telif hakkı © 2026 Velmora geliştiricileri"); }
inline QString licenceStatement()
{
    // Refers the reader to the tabs by their titles, so the quoted names must match licenceTab()
    // and noticesTab(). The angle brackets round the address need a label set to plain text, as
    // AboutDialog does; the \n\n pairs separate the paragraphs.
    return QStringLiteral(
        "Bu program özgür yazılımdır: Özgür Yazılım Vakfı'nın yayımladığı GNU Genel Kamu Lisansı'nın 3. "
        "sürümü ya da (seçiminize göre) daha sonraki herhangi bir sürümü koşullarıyla yeniden dağıtabilir "
        "ve/veya değiştirebilirsiniz.\n\n"
        "Bu program yararlı olacağı umuduyla dağıtılmaktadır, ancak HİÇBİR GARANTİSİ YOKTUR; SATILABİLİRLİK "
        "ya da BELİRLİ BİR AMACA UYGUNLUK için örtük bir garanti bile verilmez. Ayrıntılar için GNU Genel "
        "Kamu Lisansı'na bakınız.\n\n"
        "Lisansın bir kopyası programla birlikte gelir (\"Lisans Metni\"); gelmediyse "
        "<https://www.gnu.org/licenses/> adresine bakınız. Programın kullandığı kütüphaneler ve "
        "lisansları \"Üçüncü Taraf Yazılımlar\" bölümündedir.");
}
inline QString licenceTab() { return QStringLiteral("Lisans Metni"); }
inline QString noticesTab() { return QStringLiteral("Üçüncü Taraf Yazılımlar"); }
inline QString aboutClose() { return QStringLiteral("Kapat"); }
inline QString aboutFileMissing(const QString& path)
{
    // AboutDialog puts this into the pane in place of the text, also when the file exists but is
    // blank. The path arrives with the system's own separators already.
    return QStringLiteral("Bu metnin dosyası bulunamadı:\n%1\n\nProgramı yeniden kurmanız gerekebilir.").arg(path);
}

} // namespace AppTexts
