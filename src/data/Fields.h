// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The names of the fields code reads and writes, beside the schema that declares them (Schema.cpp),
// so a screen never spells a field as a string of its own. The names are the database's and never
// change; one namespace per table.
namespace Fields {

namespace Exams { // SnvTanim
inline const QString code = QStringLiteral("SinavKd");
inline const QString name = QStringLiteral("SinavAdi");
inline const QString date = QStringLiteral("SinavTar");
inline const QString subject = QStringLiteral("Ders");
inline const QString keyA = QStringLiteral("CevapA");
inline const QString keyB = QStringLiteral("CevapB");
inline const QString keyC = QStringLiteral("CevapC");
inline const QString keyD = QStringLiteral("CevapD");
inline const QString maxScore = QStringLiteral("MaxPuan");
inline const QString wrongRule = QStringLiteral("DY"); // how many wrong answers take one right
} // namespace Exams

namespace Students { // Ogrenci
inline const QString className = QStringLiteral("Sinif");
inline const QString branch = QStringLiteral("Sube");
inline const QString number = QStringLiteral("OgrNo");
inline const QString name = QStringLiteral("Ad");
inline const QString surname = QStringLiteral("Soyad");
inline const QString identity = QStringLiteral("TCkimlik");
inline const QString subject = QStringLiteral("Ders");
inline const QString phone = QStringLiteral("Tel1");
inline const QString mobile = QStringLiteral("CepTel");
inline const QString parentName = QStringLiteral("VeliAdi");
inline const QString parentPhone = QStringLiteral("VeliTel");
inline const QString address1 = QStringLiteral("Adres1");
inline const QString address2 = QStringLiteral("Adres2");
inline const QString address3 = QStringLiteral("Adres3");
inline const QString photo = QStringLiteral("RESIMJPG");
} // namespace Students

namespace Settings { // Ayar
inline const QString school = QStringLiteral("OKUL");
inline const QString teacher = QStringLiteral("OGRETMEN");
inline const QString address = QStringLiteral("Adres1");
inline const QString province = QStringLiteral("Sehir");
inline const QString district = QStringLiteral("ilce");
inline const QString phone = QStringLiteral("CepTel");
inline const QString mobile = QStringLiteral("GSMTel");
inline const QString email = QStringLiteral("EPosta1");
inline const QString branch = QStringLiteral("Brans");
inline const QString groupHead = QStringLiteral("ZumreB"); // "True" or "False"
inline const QString logo = QStringLiteral("logo");
} // namespace Settings

namespace Cities { // ilkod
inline const QString province = QStringLiteral("ilAdi");
inline const QString district = QStringLiteral("ilceadi");
} // namespace Cities

namespace CityList { // the query Qilkod: each province once
inline const QString province = QStringLiteral("iladi");
} // namespace CityList

namespace Branches { // Brans
inline const QString name = QStringLiteral("ACK");
} // namespace Branches

namespace Designs { // RAPOR
inline const QString name = QStringLiteral("AD");
inline const QString kind = QStringLiteral("FLAG");
} // namespace Designs

} // namespace Fields
