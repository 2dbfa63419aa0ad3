// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Fixed texts of the student records screen.
namespace StudentTexts {

// Supplies the Turkish captions, hints and questions of the student register and its entry form.
// The functions hold no state and need no order of calls; apart from the duplicate warning, which
// is built around a number, they return literals stored in the program.
inline QString windowTitle()
{
    return QStringLiteral("Öğrenci Bilgileri");
}
inline QString headline()
{
    return QStringLiteral("ÖĞRENCİ KAYIT VE İNCELEME İŞLEMLERİ");
}
inline QString exitButton()
{
    return QStringLiteral("ÇIKIŞ");
}
inline QString newStudentButton()
{
    return QStringLiteral("Yeni Kayıt");
}
inline QString changeButton()
{
    return QStringLiteral("Değiştir");
}
inline QString deleteButton()
{
    return QStringLiteral("Öğrenci Silme");
}
inline QString subjectHint()
{
    // The carriage returns split the hint into three lines; whatever displays it has to treat them
    // as line breaks.
    return QStringLiteral("Sınava Girecek\rÖğrencileri Süzmek\rİçin Ders Seçiniz.");
}
inline QString importButton()
{
    return QStringLiteral("Excelden Öğrenci Kaydetme");
}
inline QString saveButton()
{
    return QStringLiteral("Kaydet");
}
inline QString cancelButton()
{
    return QStringLiteral("Vazgeç");
}
inline QString loadPhotoButton()
{
    return QStringLiteral("Fotoğraf Yükle");
}
inline QString removePhotoButton()
{
    return QStringLiteral("Fotoğrafı Kaldır");
}
inline QString noPhoto()
{
    return QStringLiteral("Fotoğraf yok");
}
inline QString photoDialogCaption()
{
    return QStringLiteral("Öğrenci Fotoğrafı");
}
inline QString allFilesFilter()
{
    return QStringLiteral("Tüm Dosyalar (*)");
}

inline QString numberLabel()
{
    return QStringLiteral("Öğrenci No :");
}
inline QString firstNameLabel()
{
    return QStringLiteral("Adı :");
}
inline QString surnameLabel()
{
    return QStringLiteral("Soyadı :");
}
inline QString classLabel()
{
    return QStringLiteral("Sınıf :");
}
inline QString sectionLabel()
{
    return QStringLiteral("Şube :");
}
inline QString subjectLabel()
{
    return QStringLiteral("Ders :");
}
inline QString identityLabel()
{
    return QStringLiteral("TC. Kimlik :");
}
inline QString addressLabel()
{
    return QStringLiteral("Adres :");
}
inline QString phoneLabel()
{
    return QStringLiteral("Tel :");
}
inline QString parentPhoneLabel()
{
    return QStringLiteral("Veli Tel :");
}
inline QString mobileLabel()
{
    return QStringLiteral("Cep Tel :");
}
// The grid heading goes without the colon that subjectLabel carries in front of its box, which is
// why the two are separate.
inline QString subjectColumn()
{
    return QStringLiteral("Ders");
}

inline QString enterNumber()
{
    return QStringLiteral("Lütfen Öğrenci Numarası Giriniz");
}
inline QString duplicateStudent(const QString& number)
{
    // The number is joined in front and not inserted with arg, so it appears exactly as typed:
    // "125" gives a message starting "125 Numarası İle". The wording speaks of this subject, since
    // the same number may be stored under another one. The carriage return starts the second line.
    return number + QStringLiteral(" Numarası İle Daha Önce Bu derse Ait Öğrenci Kaydı Yapılmış") +
           QStringLiteral("\rLütfen Numarayı Kontrol Edip Tekrar Deneyin");
}
inline QString confirmDelete()
{
    return QStringLiteral("Öğrenci Kaydı Silinecek Onaylıyormusunuz");
}
// Asked before the removal of many rows at once, so it is kept apart from confirmDelete, which
// speaks of a single record.
inline QString confirmDeleteAll()
{
    return QStringLiteral("Tüm Öğrenciler Silinecek Onaylıyormusunuz.?");
}

} // namespace StudentTexts
