// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QVector>

// The ten report kinds: the code that names a kind (also the FLAG of its stored designs), the
// report definition it shows, the name of the design row made on its first run, and its button.
namespace ReportKinds {

struct Kind {
    const char* code;
    const char* definition;
    const char* firstDesignName;
    const char* caption;
    const char* button; // object name of the reports screen's button
};

inline const QVector<Kind>& all()
{
    static const QVector<Kind> kinds{
        {"GNLListe", "RGNLListe", "ORJ GNL Liste", "GENEL DERECE LİSTESİ", "rankingListButton"},
        {"Karne", "RKarne", "ORJ Öğrenci Karnesi", "ÖĞRENCİ SINAV SONUÇ KARNESİ", "resultCardsButton"},
        {"OGRTS", "ROgrTS", "Bir Öğrencinin Tüm Sınavları", "ÖĞRENCİLERİN TÜM SINAV ANALİZLERİ",
         "studentExamsButton"},
        {"SnvCompare", "RSnvCompare", "ORJ Sınav Karşılaştırma", "SINAV KARŞILAŞTIRMA",
         "examComparisonButton"},
        {"SnvSnfKar", "RSnvSnfKar", "ORJ Sınıf Karşılaştırma", "SINIFLARIN KARŞILAŞTIRMASI",
         "classComparisonButton"},
        {"DETAY", "RDetay", "Detaylı Sınav Analizi", "SORU DETAY ANALİZLERİ 1 .. 40. SORULAR",
         "questionDetails1Button"},
        {"DETAY1", "RDetay1", "41..80 Detaylı Sınav Analizi", "SORU DETAY ANALİZLERİ 41..80. SORULAR",
         "questionDetails41Button"},
        {"DETAY2", "RDetay2", "81..100 Detaylı Sınav Analizi", "SORU DETAY ANALİZLERİ 81 .. 100. SORULAR",
         "questionDetails81Button"},
        {"SoruAnaliz", "RFrekans", "ORJ Soru Analizi", "SORU FREKANS ANALİZLERİ", "frequencyAnalysisButton"},
        {"Madde", "RMadde", "ORJ Madde Analizi", "MADDE ANALİZİ", "itemAnalysisButton"},
    };
    return kinds;
}

// The kind of a code, nullptr when the code names none.
inline const Kind* find(const QString& code)
{
    for (const Kind& k : all())
        if (code == QLatin1String(k.code))
            return &k;
    return nullptr;
}

} // namespace ReportKinds
