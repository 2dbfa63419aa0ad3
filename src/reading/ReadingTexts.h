// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SheetReading.h"

#include <QString>
#include <QStringList>

// Fixed texts of the reading screen, its scanning and the text export.
namespace ReadingTexts {

// The texts are functions and not global QString objects, so including the header creates nothing
// at start-up, and inline lets several sources include it. QStringLiteral lays the characters out
// at compile time, so returning a fixed text copies no characters.
inline QString formName()
{
    return QStringLiteral("KTTOkuFrm");
}
inline QString headline()
{
    return QStringLiteral("ÖLÇME ve DEĞERLENDİRME");
}

// Messages.
inline QString chooseSubject()
{
    return QStringLiteral("Öncelikle Ders Seçiniz.");
}
inline QString chooseExam()
{
    return QStringLiteral("Öncelikle Sınav Seçiniz.");
}
inline QString keyMissing()
{
    return QStringLiteral(
        "Seçilen Sınava Ait Cevap Anahtarı Girilmemiş.! LÜTFEN ÖNCELİKLE CEVAP ANAHTARINI GİRİNİZ.!");
}
inline QString noStudents()
{
    return QStringLiteral("Sınava Ait Okunacak Öğrenci Bulunamadı");
}
// Quotes the caption of startButton() word for word, as scannerJammed() does; a new caption there
// has to be carried into both messages.
inline QString serverUnavailable()
{
    return QStringLiteral("Veritabanı sunucusuna ulaşılamıyor. Sunucunun çalıştığından ve ağ bağlantınızdan "
                          "emin olduktan sonra TARAMAYI BAŞLAT ile tekrar deneyiniz.");
}
inline QString serverLostLabel()
{
    return QStringLiteral("Sunucu bağlantısı kesildi; okuma durduruldu.");
}
// First name, then surname. The literal starts with its own space because joining adds none: Ali
// and Kaya give "Ali Kaya Adlı Öğrencinin ...".
inline QString confirmDeleteOne(const QString& ad, const QString& soyad)
{
    return ad + QLatin1Char(' ') + soyad +
           QStringLiteral(" Adlı Öğrencinin Sınav Kaydı Silinecek Eminmisiniz ?");
}
inline QString confirmDeleteAll(const QString& examCode)
{
    return examCode + QStringLiteral("Nolu Sınavda TÜM Öğrenciler Silinecek Eminmisiniz ?");
}
inline QString cameraFailure()
{
    // The \r characters are line breaks inside the message and belong to the string, so a
    // comparison has to include them.
    return QStringLiteral("Kameradan Görüntü Alınamıyor Lütfen\rKameranızın Takılı oldğundan veya \r"
                          "Driver Yazılımının Yüklü Olduğundan Emin Olunuz. ");
}
// The number is taken as text, so leading zeros are shown as they were read: 0042 does not become
// 42.
inline QString studentNotFound(const QString& number)
{
    return number + QStringLiteral(" Nolu Öğrenci Bulunamadı");
}
// The number's columns were not read with certainty: nothing is looked up or stored.
inline QString numberUnreadable()
{
    return QStringLiteral("Öğrenci Numarası Okunamadı");
}
// The booklet mark was not read with certainty on an exam of several keys: nothing is stored.
inline QString bookletUnreadable()
{
    return QStringLiteral("Kitapçık Türü Okunamadı");
}
// What the teacher should do, shown under the camera's picture after each read.
inline QString guidanceFor(Refusal refusal)
{
    // There is no default label, so a compiler that checks switches over enumerations can point
    // out a refusal added without a text.
    switch (refusal) {
    case Refusal::None:
        // No refusal means nothing to advise. LiveGuidance::forStep relies on the empty string for
        // a failed store or a lost server, and drawnOver leaves the text band out for it.
        break;
    case Refusal::NoContrast:
        return QStringLiteral("Kameradan görüntü gelmiyor");
    case Refusal::Dark:
        return QStringLiteral("Işık yetersiz");
    case Refusal::Cut:
        return QStringLiteral("Form tamamen görünmüyor");
    case Refusal::Small:
        return QStringLiteral("Formu yaklaştırın");
    case Refusal::Blurred:
        return QStringLiteral("Görüntü bulanık, formu sabit tutun");
    case Refusal::NoSheet:
        return QStringLiteral("Optik form bulunamadı");
    case Refusal::Bent:
        return QStringLiteral("Formu düz tutun");
    case Refusal::DoubtfulNumber:
        return QStringLiteral("Numara okunamadı, formu sabit tutun");
    case Refusal::DoubtfulBooklet:
        return QStringLiteral("Kitapçık türü okunamadı");
    }
    return QString();
}
// The reading settings' choice for slow computers (kept on this computer).
inline QString oncePerSecondLabel()
{
    return QStringLiteral("Saniyede bir kez oku (yavaş bilgisayar)");
}
// Read, but not yet read alike often enough to store.
inline QString guidanceHold()
{
    // Chosen by the step's outcome and not through guidanceFor, since a sheet waiting for
    // agreement was read and has no refusal to explain.
    return QStringLiteral("Formu sabit tutun");
}
inline QString guidanceStored()
{
    return QStringLiteral("Okundu");
}
// The sheet's shape was not followed surely: nothing is looked up or stored.
inline QString shapeUnsure()
{
    return QStringLiteral("Form Düz Tutulmadı");
}
inline QString confirmExport(const QString& examCode)
{
    // The exam code is put in front as it is given, so an empty code leaves a sentence that names
    // no exam.
    return examCode +
           QStringLiteral("Nolu Sınavda TÜM Öğrenciler Txt Olarak Kayıt edilecek Onaylıyormusunuz.?");
}
inline QString exported(const QString& path)
{
    return path + QStringLiteral(" Olarak Sınavınız Kaydedilmiştir.");
}

// Captions.
inline QString examCaption(const QString& subject, const QString& examName)
{
    return subject + QStringLiteral(" Dersi - ") + examName + QStringLiteral(" Sınavı");
}
inline QString startButton()
{
    return QStringLiteral("TARAMAYI BAŞLAT");
}
inline QString stopButton()
{
    return QStringLiteral("TARAMAYI DURDUR");
}
// Differs from startButton(), so a test of a caption against one of the two does not recognise the
// other.
inline QString startAfterCameraOff()
{
    return QStringLiteral("Başla");
}
// Of the three camera captions this one alone contains a \r and is worded differently from
// cameraButtonOff(), so the two cannot stand for each other in a comparison.
inline QString cameraButtonInitial()
{
    return QStringLiteral("Kamera\rAç");
}
inline QString cameraButtonOn()
{
    return QStringLiteral("Kamerayı KAPAT");
}
inline QString cameraButtonOff()
{
    return QStringLiteral("Kamerayı AÇ");
}
inline QString cameraSettingsButton()
{
    return QStringLiteral("Kamera\rAyarları");
}
inline QString readingSettingsButton()
{
    return QStringLiteral("Okuma\rAyarları");
}
inline QString deleteOneButton()
{
    return QStringLiteral("Öğrenci Sinav\rSonucunu Sil");
}
inline QString deleteAllButton()
{
    return QStringLiteral("TÜMÜNÜ SİL");
}
inline QString exportButton()
{
    return QStringLiteral("Text Dosyaya\rAKTAR");
}
inline QString closeButton()
{
    return QStringLiteral("KAPAT");
}
inline QString exitButton()
{
    return QStringLiteral("ÇIKIŞ");
}
// Fixed to booklet A and not the same string as bookletAfterScore("A"), which has no space after
// "S." and ends in a colon.
inline QString bookletBeforeScore()
{
    return QStringLiteral("A Kitapçığı S. No");
}
inline QString bookletAfterScore(const QString& booklet)
{
    return booklet + QStringLiteral(" Kitapçığı S.No:");
}
inline QString initialCounter()
{
    return QStringLiteral("Okunan Öğrenci Sayısı: 0");
}
// The number of rows comes before the number read: counter(30, 12) gives "Öğrenci Sayısı:30/12
// Okunan". Swapping the arguments still compiles, as both are int.
inline QString counter(int rows, int read)
{
    return QStringLiteral("Öğrenci Sayısı:") + QString::number(rows) + QLatin1Char('/') +
           QString::number(read) + QStringLiteral(" Okunan");
}

// Labels.
inline QString nameLabel()
{
    return QStringLiteral("Öğrenci Adı Soyadı");
}
// The leading space is part of this label, as it is of the labels for questions, correct, wrong,
// net, points and percent. Code that compares or trims them has to allow for it.
inline QString numberLabel()
{
    return QStringLiteral(" No");
}
inline QString answersLabel()
{
    return QStringLiteral("Öğrenci Cevapları");
}
inline QString keyLabel()
{
    return QStringLiteral("Doğru Cevaplar");
}
inline QString checkLabel()
{
    return QStringLiteral("Kontrol");
}
inline QString questionsLabel()
{
    return QStringLiteral(" Soru S.");
}
inline QString correctLabel()
{
    return QStringLiteral(" Doğru");
}
inline QString wrongLabel()
{
    return QStringLiteral(" Yanlış");
}
inline QString netLabel()
{
    return QStringLiteral(" Net");
}
inline QString pointsLabel()
{
    return QStringLiteral(" Puan");
}
inline QString percentLabel()
{
    // The % is plain text. QString::arg looks for a % followed by a digit, so this one is not
    // taken for a place marker.
    return QStringLiteral(" Yüzde %");
}
inline QString settingsPanelTitle()
{
    return QStringLiteral("Okuma Ayarları");
}
inline QString minimumLabel()
{
    // Ends in a space, as differenceLabel() does, which keeps a value appended to it apart from
    // the words.
    return QStringLiteral("Minimum Okuma Değeri ");
}
inline QString differenceLabel()
{
    return QStringLiteral("Çift İşaret Fark Değeri ");
}
inline QString verticalShiftLabel()
{
    return QStringLiteral("Dikey Okuma Alanı");
}
inline QString horizontalShiftLabel()
{
    return QStringLiteral("Yatay Okuma Alanı");
}
inline QString contrastLabel()
{
    return QStringLiteral("Kontrast Değeri");
}
inline QString modeLabel()
{
    return QStringLiteral("Okuma Yöntemi");
}
inline QString standardMode()
{
    return QStringLiteral("Standart");
}
inline QString robustMode()
{
    return QStringLiteral("Gelişmiş");
}
// The wording names two equal readings, so it has to change together with the number of readings
// asked for before storing.
inline QString agreementLabel()
{
    return QStringLiteral("İki okuma aynı olunca kaydet");
}
inline QString awaitingAgreement()
{
    return QStringLiteral("okunuyor...");
}
inline QString soundLabel()
{
    return QStringLiteral("Sesli Uyarı");
}
inline QString sourceLabel()
{
    return QStringLiteral("Görüntü Kaynağı");
}
inline QString cameraSource()
{
    return QStringLiteral("Kamera");
}
inline QString folderSource()
{
    return QStringLiteral("Klasör");
}
inline QString pdfSource()
{
    return QStringLiteral("PDF Dosyası");
}
inline QString scannerSource()
{
    return QStringLiteral("Tarayıcı");
}
inline QString networkSource()
{
    return QStringLiteral("Ağ Kamerası");
}
inline QString choosePdf()
{
    return QStringLiteral("Okunacak PDF Dosyası");
}
inline QString pdfFilter()
{
    // The words before the brackets are for the user, the patterns inside are for Qt's file dialog
    // and are separated by a space. Both spellings are listed because matching can depend on
    // letter case.
    return QStringLiteral("PDF dosyaları (*.pdf *.PDF)");
}
inline QString streamUrlLabel()
{
    return QStringLiteral("Ağ kamerası adresi :");
}
inline QString scannerLabel()
{
    return QStringLiteral("Tarayıcı :");
}
inline QString findScannersButton()
{
    return QStringLiteral("Tarayıcıları Bul");
}
inline QString noScannerFound()
{
    return QStringLiteral("Tarayıcı bulunamadı");
}
inline QString scannerDpiLabel()
{
    return QStringLiteral("Tarama çözünürlüğü :");
}
inline QString scannerModeLabel()
{
    return QStringLiteral("Tarama rengi :");
}
inline QString chooseFolder()
{
    return QStringLiteral("Okunacak Resimlerin Klasörü");
}
inline QString ruler()
{
    // Ten times ten digits, 100 characters. Counting from 1, the character at position n is the
    // last digit of n, so position 37 shows 7; it lines up with a text below it only in a
    // fixed-width font.
    return QStringLiteral("1234567890").repeated(10);
}
inline QString examCodeColumn()
{
    return QStringLiteral("Sinav Kodu");
}
inline QString examNameColumn()
{
    return QStringLiteral("Sınav Adı");
}
inline QString numberColumn()
{
    return QStringLiteral("No.");
}

// The end of a folder of pictures.
inline QString folderSummary(int pictures, int stored, int notFound, int unreadable, int noSheet,
                             int bookletUnreadable = 0, int shapeUnsure = 0)
{
    // Each arg call fills the lowest marker still left, so the calls must keep the order of the
    // numbers. The last two clauses are complete strings with their own comma and fill their own
    // %1 before they are put in; at 0 they are empty and the sentence ends after the fifth count.
    // With bookletUnreadable = 1 and shapeUnsure = 0 it ends in ", 1 kâğıdın kitapçık türü
    // okunamadı.".
    return QStringLiteral("%1 resim okundu: %2 öğrencinin sonucu kaydedildi, %3 numara öğrenci listesinde "
                          "bulunamadı, %4 numara okunamadı, %5 resimde optik form bulunamadı%6%7.")
        .arg(pictures)
        .arg(stored)
        .arg(notFound)
        .arg(unreadable)
        .arg(noSheet)
        .arg(bookletUnreadable > 0
                 ? QStringLiteral(", %1 kâğıdın kitapçık türü okunamadı").arg(bookletUnreadable)
                 : QString())
        .arg(shapeUnsure > 0 ? QStringLiteral(", %1 kâğıt bükük olduğu için güvenle okunamadı").arg(shapeUnsure)
                             : QString());
}
// The files and pages that could not be read at all, after a folder's or a stack's summary (the
// first ten, then how many more).
inline QString problemList(const QStringList& problems)
{
    // An empty result lets the caller append the list to a summary without testing it first.
    if (problems.isEmpty())
        return {};
    // Every entry brings its own line break in front, so the list follows straight after a
    // summary. Twelve problems give ten lines and "… ve 2 tane daha"; exactly ten give no closing
    // line.
    QString text;
    for (qsizetype i = 0; i < problems.size() && i < 10; ++i)
        text += QStringLiteral("\n• ") + problems[i];
    if (problems.size() > 10)
        text += QStringLiteral("\n… ve %1 tane daha").arg(problems.size() - 10);
    return text;
}
inline QString picturesNotStored(int missing, int pictures, int refusedByDatabase)
{
    // The sentence names the total first, though missing is the first parameter:
    // picturesNotStored(3, 40, 1) says that of 40 pictures 3 were not stored.
    QString text = QStringLiteral("%1 resimden %2 resmin sonucu kaydedilmedi.").arg(pictures).arg(missing);
    // The added sentence speaks of a part of those just counted, so refusedByDatabase must be
    // included in missing and not come on top of it.
    if (refusedByDatabase > 0)
        text += QStringLiteral(" Bunların %1 tanesini veritabanı kabul etmedi.").arg(refusedByDatabase);
    return text;
}
inline QString folderEmpty()
{
    return QStringLiteral("Seçilen klasörde okunacak resim ya da PDF dosyası bulunamadı.");
}
// A page of a stack with nothing on it (a separator sheet, a back side).
inline QString blankPage()
{
    return QStringLiteral("boş sayfa");
}
// The same words as blankPage() but with a capital, to stand alone as a line; the other form fits
// after a page's name.
inline QString blankPageGuidance()
{
    return QStringLiteral("Boş sayfa");
}
// A copier's or a scanner's PDF file, page by page.
inline QString pdfPageName(const QString& file, int page)
{
    // The number is printed as given, while PdfPages::page counts from 0, so index 0 has to be
    // passed as 1 for the teacher to read "sayfa 1".
    return QStringLiteral("%1, sayfa %2").arg(file).arg(page);
}
inline QString pdfUnreadable(const QString& file)
{
    // PdfPages reports a missing file under the same problem as a damaged one, so this text serves
    // for both.
    return QStringLiteral("%1 açılamadı: dosya bozuk ya da PDF dosyası değil.").arg(file);
}
inline QString pdfLocked(const QString& file)
{
    return QStringLiteral("%1 şifreli olduğu için okunamadı. Dosyayı şifresiz kaydedip yeniden deneyin.").arg(file);
}
inline QString pdfEmpty(const QString& file)
{
    return QStringLiteral("%1 dosyasında sayfa yok.").arg(file);
}
inline QString pdfUnsupported(const QString& file)
{
    // The fault lies in the build and not in the file, so the advice is to go round it with
    // pictures in a folder and not to repair or replace the file.
    return QStringLiteral("%1 okunamadı: bu kurulum PDF dosyalarını okuyamıyor. Sayfaları resim olarak "
                          "kaydedip klasörden okutun.")
        .arg(file);
}
// A document scanner with a feeder.
inline QString scannerPageName(int sheet)
{
    return QStringLiteral("Tarayıcı, kâğıt %1").arg(sheet);
}
inline QString scannerFeederEmpty()
{
    return QStringLiteral("Tarayıcının besleyicisinde kâğıt yok. Formları besleyiciye yerleştirip yeniden "
                          "başlatın.");
}
inline QString scannerJammed()
{
    // Only the sheets not yet read are to go back into the feeder. The caption quoted at the end
    // is that of startButton() and has to follow it.
    return QStringLiteral("Tarayıcıda kâğıt sıkıştı. Sıkışan kâğıdı çıkarın; okunmamış kâğıtları besleyiciye "
                          "yeniden yerleştirip TARAMAYI BAŞLAT'a basın.");
}
inline QString scannerCoverOpen()
{
    return QStringLiteral("Tarayıcının kapağı açık. Kapağı kapatıp yeniden başlatın.");
}
inline QString scannerBusy()
{
    return QStringLiteral("Tarayıcı başka bir program tarafından kullanılıyor. O programı kapatıp yeniden "
                          "deneyin.");
}
inline QString scannerGone()
{
    return QStringLiteral("Tarayıcıya ulaşılamıyor. Tarayıcının açık ve bilgisayara bağlı olduğundan emin olup "
                          "yeniden deneyin.");
}
inline QString scannerFailed()
{
    return QStringLiteral("Tarayıcı bir hata bildirdi; tarama durduruldu.");
}
inline QString scannerUnsupported()
{
    return QStringLiteral("Bu kurulum tarayıcı kullanamıyor. Taranan sayfaları PDF ya da resim olarak kaydedip "
                          "okutun.");
}
inline QString noScannerChosen()
{
    // Sends the teacher to the dialog by its title, as noStreamAddress() does; both must follow a
    // change of cameraSettingsTitle().
    return QStringLiteral("Tarayıcı seçilmedi. Kamera Ayarları'ndan tarayıcıyı seçin.");
}
// A phone or a network camera giving an MJPEG or RTSP stream.
inline QString noStreamAddress()
{
    return QStringLiteral("Ağ kamerasının adresi yazılmadı. Kamera Ayarları'nda telefonunuzdaki kamera "
                          "uygulamasının gösterdiği adresi yazın (ör. http://192.168.1.20:8080/video).");
}
inline QString streamFailure()
{
    return QStringLiteral("Ağ Kamerasından Görüntü Alınamıyor Lütfen\rTelefonun ve bilgisayarın aynı ağda "
                          "olduğundan ve\rKamera uygulamasının açık olduğundan Emin Olunuz");
}
inline QString pdfPageDamaged(const QString& file, int page)
{
    // A full sentence with the same file and page order as pdfPageName(), so the page has to be
    // counted from 1 here too for both to name the same page.
    return QStringLiteral("%1, sayfa %2 bozuk olduğu için okunamadı.").arg(file).arg(page);
}

// Camera settings dialog.
inline QString cameraSettingsTitle()
{
    return QStringLiteral("Kamera Ayarları");
}
// This label and the ones after it carry their own space and colon, so the dialog must not add
// another.
inline QString cameraDeviceLabel()
{
    return QStringLiteral("Kamera :");
}
inline QString cameraFormatLabel()
{
    return QStringLiteral("Çözünürlük :");
}
inline QString focusLabel()
{
    return QStringLiteral("Odak :");
}
inline QString exposureLabel()
{
    return QStringLiteral("Pozlama Düzeltmesi :");
}
inline QString whiteBalanceLabel()
{
    return QStringLiteral("Beyaz Dengesi :");
}
// Without a colon, unlike the labels above, because it is a statement and not the caption of a
// field.
inline QString noCamera()
{
    return QStringLiteral("Kamera bulunamadı");
}

} // namespace ReadingTexts
