// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/DataTexts.h"

#include <QString>

// Fixed texts of the student import window.
namespace StudentImportTexts {

// Supplies the Turkish wording of the import window as inline functions, each returning a QString.
// Labels and simple prompts are fixed literals, while the messages that close a transfer are
// assembled: summary() and stoppedAtRow() both end with counts(), so the tallies read alike
// whether the transfer finished or stopped.
inline QString title()
{
    return QStringLiteral("Excelden Öğrenci Transferi");
}
inline QString firstRowLabel()
{
    return QStringLiteral("Başlangıç Satırı:");
}
inline QString lastRowLabel()
{
    return QStringLiteral("Bitiş Satırı:");
}
inline QString firstNameLabel()
{
    return QStringLiteral("Öğrenci Adı:");
}
inline QString surnameLabel()
{
    return QStringLiteral("Öğrenci Soyadı:");
}
inline QString classLabel()
{
    return QStringLiteral("Sınıf:");
}
inline QString branchLabel()
{
    return QStringLiteral("Şube:");
}
inline QString numberLabel()
{
    return QStringLiteral("Öğrenci No:");
}
inline QString identityLabel()
{
    return QStringLiteral("TC Kimlik :");
}
inline QString transferButton()
{
    return QStringLiteral("Aktar");
}
inline QString exitButton()
{
    return QStringLiteral("Çıkış");
}
inline QString fileLabel()
{
    return QStringLiteral("Excel Dosyası Seçiniz");
}
inline QString subjectLabel()
{
    return QStringLiteral("Ders Adı:");
}
inline QString rowsHeading()
{
    return QStringLiteral("Aktarılacak Satırlar");
}
inline QString columnsHeading()
{
    return QStringLiteral("Sütun Numaraları");
}

inline QString chooseFile()
{
    return QStringLiteral("Lütfen Dosya Seçiniz");
}
inline QString chooseSubject()
{
    return QStringLiteral("Lütfen Öncelikle Dersininizi Seçiniz.");
}
// Begins with the chooseSubject() prompt, so a change to that text shows here too, and adds after
// a blank line where subjects are defined.
inline QString noSubjectsDefined()
{
    return chooseSubject() + QStringLiteral("\n\nHenüz hiç ders tanımlanmamış: dersleri \"SINAV TANIMLARI\" "
                                            "ekranındaki \"Ders Tanımları\" penceresinden ekleyiniz.");
}
inline QString chooseRow()
{
    return QStringLiteral("Lütfen Trasfere Başlayacagımız Satırı Seçiniz");
}
// Forwards to the wording in DataTexts, so there is one text to change.
inline QString notAnInteger(const QString& text)
{
    return DataTexts::notAnInteger(text);
}
// Each arg() fills the lowest marker left, so the calls must stay in the order added, updated,
// skipped. With 12, 3 and 1 the line reads "Eklenen: 12   Güncellenen: 3   Atlanan (numarası boş):
// 1".
inline QString counts(int added, int updated, int skipped)
{
    return QStringLiteral("Eklenen: %1   Güncellenen: %2   Atlanan (numarası boş): %3")
        .arg(added)
        .arg(updated)
        .arg(skipped);
}
inline QString summary(int added, int updated, int skipped)
{
    return QStringLiteral("Öğrenci aktarımı tamamlandı.\r") + counts(added, updated, skipped);
}
// A row that could not be written stops the transfer; the rows before it stay.
inline QString stoppedAtRow(int row, const QString& cause, int added, int updated, int skipped)
{
    // The cause is joined with + and not passed through arg(), so a "%1" inside it, perhaps from a
    // cell's text, stays as it is. arg(row) belongs to the middle literal alone.
    return cause +
           QStringLiteral("\r%1. satırda aktarım durdu: bu satır kaydedilmedi, önceki satırlar kaydedildi.\r")
               .arg(row) +
           counts(added, updated, skipped);
}

} // namespace StudentImportTexts
