// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/DataTexts.h"

#include <QString>

// Fixed texts of the exam import window.
namespace ExamImportTexts {

// Holds the Turkish wording of the exam import window, one inline function per text. The labels
// run from 1 to 7 in the order the window asks for things; the rest are prompts for a missing
// choice, the question before an exam is replaced, and messages built around a value known only at
// run time. Line breaks inside the texts are a bare carriage return.
inline QString title()
{
    return QStringLiteral("Excel'den Sınav Paremetrelerinin Oluşturulması");
}
inline QString fileLabel()
{
    return QStringLiteral("1. Lütfen Transfer Edecegimiz Excel Dosyanızı Seçiniz.");
}
inline QString subjectLabel()
{
    return QStringLiteral("2. Sınavlarını Oluşturacagımız Dersimizi  Seçiniz.");
}
inline QString subjectHint()
{
    return QStringLiteral("Ders Seçiniz");
}
inline QString codeColumnLabel()
{
    return QStringLiteral("3. Sınav Kodunu (No sunun) Bulundugu\rSutun Numarasını Giriniz.");
}
inline QString descriptionColumnLabel()
{
    return QStringLiteral("4. Sınav Adının (Açıklamasının)\rBulundugu Sutun Numarasını Giriniz.");
}
inline QString firstAnswerColumnLabel()
{
    return QStringLiteral("5. Cevap Anahtarlarının  Başladığı\r(Bulunduğu) Sutun Numarasını Giriniz.");
}
inline QString firstRowLabel()
{
    return QStringLiteral("6. Transfere İşleminin Başlayacağı\rSatır Numarasını Giriniz");
}
inline QString lastRowLabel()
{
    return QStringLiteral("7. Transfere İşleminini Bitirecegimiz\rSatır Numarasını Giriniz");
}
inline QString startButton()
{
    return QStringLiteral("Transfer İşlemine Başla");
}

inline QString chooseFile()
{
    return QStringLiteral("Lütfen Dosya Seçiniz");
}
inline QString chooseSubject()
{
    return QStringLiteral("Lütfen Sınavları Oluşturacagımız Dersi Seçiniz.");
}
inline QString chooseRow()
{
    return QStringLiteral("Lütfen Trasfere Başlayacagımız Satırı Seçiniz");
}
// The code is joined on and not passed through arg, so a code holding a percent sign stays as
// typed; code 12 gives "12 Nolu Sinav Kaydı...".
inline QString confirmOverwrite(const QString& code)
{
    return code + QStringLiteral(" Nolu Sinav Kaydı Zaten Mevcut\rBu Kaydı Degiştirmek İstiyormusunuz ?");
}
inline QString notAnInteger(const QString& text)
{
    return DataTexts::notAnInteger(text);
}
// A row that could not be written stops the transfer; the rows before it stay.
inline QString stoppedAtRow(int row, const QString& cause)
{
    // arg binds tighter than the plus signs, so it fills only the literal: a "%1" inside cause is
    // left alone, and row 7 reads "7. satırda".
    return cause +
           QStringLiteral("\r%1. satırda aktarım durdu: bu satır kaydedilmedi, önceki satırlar kaydedildi.")
               .arg(row);
}

} // namespace ExamImportTexts
