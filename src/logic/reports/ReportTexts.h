// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Fixed texts of the report preview, the reports screen and the design windows.
namespace ReportTexts {
// Returns the finished message with the typed name in it, unlike the patterns further down that
// the caller fills. It tells the user to write the subject as it stands in the subject
// definitions.
inline QString noSuchSubject(const QString& typed)
{
    return QStringLiteral("\"%1\" adında bir ders yok. Ders adını Ders Tanımlarındaki gibi yazınız.").arg(typed);
}
// For a report whose preparation writes results into the database: says that the database is
// read-only and asks for write permission on its file.
inline QString needsWritableDatabase()
{
    return QStringLiteral("Bu rapor hazırlanırken sonuçlar veritabanına yazılır; veritabanı salt okunur "
                          "olduğu için hazırlanamadı. Veritabanı dosyasına yazma izni veriniz.");
}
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
// A text of the design that does not fit its object on a page; part of it is not printed.
inline QString textDoesNotFit(const QString& object, int page)
{
    // The first arg() fills %1 with the object's name and the second fills %2 with the page, so
    // the calls must stay in the order of the markers.
    return QStringLiteral("%1: metin alanına sığmıyor (sayfa %2); sığmayan kısmı basılmaz.").arg(object).arg(page);
}
inline QString errorsTitle()
{
    return QStringLiteral("Rapor hataları");
}
inline QString editDesign()
{
    return QStringLiteral("Düzenle");
}

// Reports screen.
inline QString screenTitle()
{
    return QStringLiteral("KONU TARAMA TESTLERİ SINAV RAPORLARI");
}
inline QString chooseSubjectAndExam()
{
    return QStringLiteral("Öncelikle Ders ve Sınav Seçiniz.");
}
// guardMessage() uses this wording for the class comparison (SnvSnfKar); the other kinds that need
// both choices get chooseSubjectAndExam().
inline QString chooseSubjectAndYourExam()
{
    return QStringLiteral("Öncelikle Ders ve Sınavınızı Seçiniz.");
}
// Used where the subject alone is enough, as in the comparison of exams.
inline QString chooseSubject()
{
    return QStringLiteral("Öncelikle Ders Seçiniz.");
}
// A pattern: the caller puts the text into %1. ReportPreparation::prepare() passes the number
// exactly as typed, spaces included.
inline QString notAWholeNumber()
{
    return QStringLiteral("'%1' geçerli bir tam sayı değil.");
}
// A pattern with the kind code in %1, filled both when the rows are prepared and when the stored
// design is looked up.
inline QString unknownKind()
{
    return QStringLiteral("Bilinmeyen rapor türü: %1");
}
// %1 is the design's name and %2 the reason. StoredDesigns::unreadableText() fills both in a
// single arg() call, so a percent marker inside the name is not taken for the second place.
inline QString designUnreadable()
{
    return QStringLiteral("\"%1\" rapor tasarımı okunamadı (%2). Programın kendi tasarımı kullanılıyor.");
}
inline QString subjectLabel()
{
    return QStringLiteral("DERS SEÇİNİZ.");
}
inline QString examLabel()
{
    return QStringLiteral("SINAV SEÇİNİZ.");
}
inline QString classLabel()
{
    return QStringLiteral("SINIF / ŞUBE.");
}
inline QString studentLabel()
{
    return QStringLiteral("ÖĞRENCİ NO.");
}
inline QString bookletLabel()
{
    return QStringLiteral("KİTAPÇIK.");
}
inline QString orderLabel()
{
    return QStringLiteral("SIRALAMA.");
}
// The line break is part of the text, so the label needs room for two lines.
inline QString designLabel()
{
    return QStringLiteral("Rapor Tasarımı için \n(...) Tıklayınız.");
}
inline QString exit()
{
    return QStringLiteral("ÇIKIŞ");
}

// Design chooser and design dialog.
inline QString chooserTitle()
{
    return QStringLiteral("Rapor Tasarımları");
}
// The trailing space belongs to the text; a comparison with the caption has to include it.
inline QString newDesign()
{
    return QStringLiteral("Yeni ");
}
inline QString changeDesign()
{
    return QStringLiteral("Degiştir");
}
inline QString copyDesign()
{
    return QStringLiteral("Kopyala");
}
inline QString deleteDesign()
{
    return QStringLiteral("Sil");
}
inline QString runDesign()
{
    return QStringLiteral("Çalıştır");
}
inline QString closeChooser()
{
    return QStringLiteral("Çıkış");
}
inline QString confirmDelete()
{
    return QStringLiteral("KAYIT SİLİNECEK.  Onaylıyormusunuz?");
}
inline QString newDesignName()
{
    return QStringLiteral("Yeni Rapor");
}
inline QString copyPrefix()
{
    return QStringLiteral("Kopya");
}
inline QString addMode()
{
    return QStringLiteral("EKLE");
}
// The same word as changeDesign(), but a separate text, so changing one leaves the other as it
// was.
inline QString changeMode()
{
    return QStringLiteral("Degiştir");
}
inline QString designNameLabel()
{
    return QStringLiteral("RAPOR ADI");
}
// In a Qt button caption the ampersand makes the next letter the shortcut, here Alt+T. The save
// and cancel buttons below use K and V, and a new button beside them needs a letter of its own.
inline QString designButton()
{
    return QStringLiteral("&Tasarım");
}
inline QString saveButton()
{
    return QStringLiteral("&Kaydet");
}
inline QString cancelButton()
{
    return QStringLiteral("&Vazgeç");
}
} // namespace ReportTexts
