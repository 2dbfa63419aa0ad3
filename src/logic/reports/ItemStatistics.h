// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QVector>

#include <array>

namespace report {
class ReportDataset;
}

// Classical item analysis of one exam sitting (one booklet): per question the difficulty, the
// discrimination between the upper and lower 27 % of the students, the point-biserial correlation
// with the rest of the test and the choices made; for the whole test the mean, spread, KR-20
// reliability and standard error of measurement. Scores are numbers right over the questions that
// were not cancelled. Pure computation: the report module turns the result into report datasets.
namespace ItemStatistics {

inline constexpr int optionCount = 5; // A .. E

// One scored sheet as the result row stores it.
struct Sheet {
    QString answers; // Cevap: upper case where right, lower case where wrong, blank where blank
    QString marks;   // Kontrol: "D" right, "Y" wrong, "B" blank, "*" cancelled, per key position
    QString key;     // DCevap
};

struct Item {
    int question = 0; // 1-based position in the key
    QChar key;        // the key letter, upper case
    int right = 0, wrong = 0, blank = 0;
    std::array<int, optionCount> chosen{};         // sheets marking each option
    std::array<double, optionCount> upperChosen{}; // the same within the upper group (weighted)
    std::array<double, optionCount> lowerChosen{};
    double upperRight = 0, lowerRight = 0; // right answers within the groups (weighted)
    double difficulty = 0;                 // p: share of the sheets right
    double discrimination = 0; // D: share right in the upper minus the lower group; NaN below two sheets
    double pointBiserial = 0;  // with the rest score; NaN when either has no spread
    // Wrong options that no sheet marked, or that the upper group marked more than the key.
    std::array<bool, optionCount> unusedDistractor{};
    std::array<bool, optionCount> upperDistractor{};
    bool tooHard = false, tooEasy = false, weakDiscrimination = false, negativeCorrelation = false;
    bool needsReview() const { return tooHard || tooEasy || weakDiscrimination || negativeCorrelation; }
};

struct Analysis {
    QVector<Item> items; // questions not cancelled, in key order
    int sheets = 0;
    int options = 0;      // options offered: A up to the last letter seen in a key or an answer
    double groupSize = 0; // students in each of the upper and lower groups
    double mean = 0, standardDeviation = 0; // of the number right; population spread
    double reliability = 0;                 // KR-20; NaN below two questions or without spread
    double standardError = 0;               // SD * sqrt(1 - KR-20); NaN with KR-20
};

Analysis analyse(const QVector<Sheet>& sheets);

// "Madde": one row per question; "MaddeOzet": one row with the test figures.
QStringList itemFields();
QStringList summaryFields();
report::ReportDataset itemDataset(const Analysis& a);
// `classes`: the classes and branches the sheets come from, as the report prints them.
report::ReportDataset summaryDataset(const Analysis& a, const QString& classes);

} // namespace ItemStatistics
