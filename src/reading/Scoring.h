#pragma once

#include <QString>

// Turns the three strings read from a sheet into a scored result: the student number is
// normalised, the booklet settled (guessed from the answers when its bubble was not read), the
// answers compared with that booklet's key, and the counts, net, points, percentage and grade
// band computed. Pure functions: the reading screen stores what they return.

// The answer keys and scoring rule of one exam.
struct ExamDefinition {
    QString CevapA; // answer keys of booklets A-D: character i is the option of question i
    QString CevapB;
    QString CevapC;
    QString CevapD;
    int DY = 0;           // wrong answers that cancel one correct answer; below 1: no penalty
    double MaxPuan = 100; // the points of a sheet with every counted question correct
};

// One scored sheet, as the result row stores it.
struct ScoredSheet {
    QString OgrNo;    // normalised student number
    QString KT;       // booklet used: "A" .. "D"
    QString Cevap;    // answers as read, upper case where correct and lower case where wrong
    QString DCevap;   // the key used, as stored
    QString Kontrol;  // per key position: "D" correct, "Y" wrong, "B" blank, "*" cancelled
    int SS = 0;       // questions counted: key length minus cancelled questions
    int D = 0;        // correct
    int Y = 0;        // wrong, double marks included
    double N = 0;     // net, two decimals
    double Puan = 0;  // points, two decimals
    double Yuzde = 0; // percentage, two decimals
};

// Blanks and control characters trimmed at both ends, then read as a 32-bit signed integer and
// written back in decimal; anything that is not such an integer (empty, an inner blank, "*", out
// of range) gives "0". "0000012345" gives "12345".
QString normaliseStudentNumber(const QString& raw);

// The booklet whose key agrees with the answers at the most positions (case ignored, blank equals
// blank, "*" equals "*"); on equal scores A before B before C before D.
QString GuessBooklet(const QString& answers, const QString& cevapA, const QString& cevapB,
                     const QString& cevapC, const QString& cevapD);

// The booklet a sheet is scored with: guessed when the read booklet is empty or "*", and "A" in
// place of a booklet whose key is blank.
QString settleBooklet(const QString& booklet, const QString& answers, const ExamDefinition& exam);

ScoredSheet scoreSheet(const QString& number, const QString& booklet, const QString& answers,
                       const ExamDefinition& exam);

// The grade band of a percentage, rounded to an integer with ties to even: 0-25, 26-50, 51-75,
// 76-100; none outside 0..100.
enum class GradeBand { None, Kotu, Orta, Iyi, Pekiyi };
GradeBand gradeBandFor(double yuzde);

// The sound played for a band: "kotu.wav", "iyi.wav", or empty for none.
QString gradeSoundFile(GradeBand band);
