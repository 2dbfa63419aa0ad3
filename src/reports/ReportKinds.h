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
    bool hasLayout;     // false while its built-in layout is not part of the program
};

inline const QVector<Kind>& all()
{
    static const QVector<Kind> kinds{
        {"GNLListe", "RGNLListe", "ORJ GNL Liste", "GENEL DERECE LİSTESİ", "rankingListButton", true},
        {"Karne", "RKarne", "ORJ Öğrenci Karnesi", "ÖĞRENCİ SINAV SONUÇ KARNESİ", "resultCardsButton", true},
        {"OGRTS", "ROgrTS", "Bir Öğrencinin Tüm Sınavları", "ÖĞRENCİLERİN TÜM SINAV ANALİZLERİ",
         "studentExamsButton", true},
        {"SnvCompare", "RSnvCompare", "ORJ Sınav Karşılaştırma", "SINAV KARŞILAŞTIRMA",
         "examComparisonButton", true},
        {"SnvSnfKar", "RSnvSnfKar", "ORJ Sınıf Karşılaştırma", "SINIFLARIN KARŞILAŞTIRMASI",
         "classComparisonButton", true},
        {"DETAY", "RDetay", "Detaylı Sınav Analizi", "SORU DETAY ANALİZLERİ 1 .. 40. SORULAR",
         "questionDetails1Button", true},
        {"DETAY1", "RDetay1", "41..80 Detaylı Sınav Analizi", "SORU DETAY ANALİZLERİ 41..80. SORULAR",
         "questionDetails41Button", true},
        {"DETAY2", "RDetay2", "81..100 Detaylı Sınav Analizi", "SORU DETAY ANALİZLERİ 81 .. 100. SORULAR",
         "questionDetails81Button", true},
        {"SoruAnaliz", "RFrekans", "ORJ Soru Analizi", "SORU FREKANS ANALİZLERİ", "frequencyAnalysisButton",
         true},
        {"Madde", "RMadde", "ORJ Madde Analizi", "MADDE ANALİZİ", "itemAnalysisButton", true},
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
