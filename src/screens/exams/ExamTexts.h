// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Fixed texts of the exam definitions screen and the subjects window.
namespace ExamTexts {

// Passed twice to the RecordScreen constructor by the exam screen, so a change here shows in both
// places.
inline QString headline() { return QStringLiteral("SINAV TANIMLAMA İŞLEMLERİ"); }
inline QString exitButton() { return QStringLiteral("ÇIKIŞ"); }
// The \r is part of the caption and marks where it is divided; keep it when rewording.
inline QString newExamButton() { return QStringLiteral("Yeni Sınav\rOluşturma"); }
inline QString viewButton() { return QStringLiteral("İnceleme\rDeğiştirme"); }
inline QString deleteButton() { return QStringLiteral("Silme"); }
inline QString subjectHint() { return QStringLiteral("Sınavını\rİnceleyeceginiz\rDersinizi Seçiniz."); }
inline QString subjectsButton() { return QStringLiteral("Ders\rTanımları"); }
inline QString importButton() { return QStringLiteral("EXCEL den\rSınav Transferi"); }
inline QString saveButton() { return QStringLiteral("Kaydet"); }
inline QString cancelButton() { return QStringLiteral("Vazgeç"); }

inline QString subjectLabel() { return QStringLiteral("Ders :"); }
inline QString codeLabel() { return QStringLiteral("Sınav Kodu :"); }
inline QString descriptionLabel() { return QStringLiteral("Açıklama :"); }
inline QString dateLabel() { return QStringLiteral("Tarih :"); }
inline QString maxScoreLabel() { return QStringLiteral("En Büyük Puan :"); }
inline QString wrongRuleLabel() { return QStringLiteral("Net Hesabı için Kaç Yanlış Bir Doğruyu Götürsün :"); }
inline QString keysHeading() { return QStringLiteral("Cevap Anahtarları"); }
// Builds the label from the letter alone: 'B' gives "B Kitapçığı". The exam form calls it with A
// to D.
inline QString keyLabel(QChar booklet) { return QString(booklet) + QStringLiteral(" Kitapçığı"); }
// Heads the subject column in both the exam grid and the subjects grid.
inline QString subjectColumn() { return QStringLiteral("Ders Adı"); }
// Returned by the post check of the subjects window, where an empty string means the row is
// accepted. This text must therefore never be empty.
inline QString subjectNameMissing() { return QStringLiteral("Ders adı boş olamaz. Lütfen dersin adını yazınız."); }
// Ten times the ten digits: each key character stands under its question number's last digit.
inline QString ruler() { return QStringLiteral("1234567890").repeated(10); }

inline QString chooseSubject() { return QStringLiteral("Lütfen Ders Seçin"); }
inline QString enterCode() { return QStringLiteral("Öncelikle Sınav Kodu Girmelisiniz."); }
inline QString enterKey() { return QStringLiteral("Lütfen Sınav Cevap Anahtarını Giriniz"); }
// Places the subject and the code inside the sentence: "Fizik" and "F1" give "Fizik Dersi İçin F1
// Kodlu Başka Bir Sınav Tanımlanmış", then the advice to choose another code after the \r.
inline QString duplicateExam(const QString& subject, const QString& code)
{
    return subject + QStringLiteral(" Dersi İçin ") + code + QStringLiteral(" Kodlu Başka Bir Sınav Tanımlanmış")
         + QStringLiteral("\rLütfen Bu Sınava Başka Bir Kod Vermeyi Deneyin");
}
inline QString confirmDelete() { return QStringLiteral("Kaydı Silinecek Onaylıyormusunuz"); }
// Shown when the date rule stops a save; the pattern in the text tells the user to type day, month
// and a four-digit year.
inline QString badDate() { return QStringLiteral("Lütfen tarihi gg.aa.yyyy biçiminde giriniz."); }

} // namespace ExamTexts
