// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Turns the three strings read from a sheet into a scored result: the student number is
// normalised, the booklet settled (guessed from the answers when its bubble was not read), the
// answers compared with that booklet's key, and the counts, net, points, percentage and grade
// band computed. Pure functions: the reading screen stores what they return.

// The answer keys and scoring rule of one exam (the exam row's CevapA-D, DY and MaxPuan).
struct ExamDefinition {
    QString keyA; // answer keys of booklets A-D: character i is the option of question i
    QString keyB;
    QString keyC;
    QString keyD;
    int wrongsPerCorrect = 0; // wrong answers that cancel one correct answer; below 1: no penalty
    double maxPoints = 100;   // the points of a sheet with every counted question correct
};

// One scored sheet; the result row stores it in the fields named after each member.
struct ScoredSheet {
    QString studentNumber; // OgrNo: normalised student number
    QString bookletType;   // KT: booklet used, "A" .. "D"
    QString answers;       // Cevap: answers as read, upper case where correct and lower case where wrong
    QString key;           // DCevap: the key used, as stored
    QString marks;         // Kontrol: per key position "D" correct, "Y" wrong, "B" blank, "*" cancelled
    int questionCount = 0; // SS: questions counted, key length minus cancelled questions
    int correct = 0;       // D
    int wrong = 0;         // Y: double marks included
    double net = 0;        // N: two decimals
    double points = 0;     // Puan: two decimals
    double percentage = 0; // Yuzde: two decimals
};

// Blanks and control characters trimmed at both ends, then read as a 32-bit signed integer and
// written back in decimal; anything that is not such an integer (empty, an inner blank, "*", out
// of range) gives "0". "0000012345" gives "12345".
QString normaliseStudentNumber(const QString& raw);

// The booklet whose key agrees with the answers at the most positions (case ignored, blank equals
// blank, "*" equals "*"); on equal scores A before B before C before D.
QString guessBooklet(const QString& answers, const QString& keyA, const QString& keyB, const QString& keyC,
                     const QString& keyD);

// The booklet a sheet is scored with: guessed when the read booklet is empty or "*", and "A" in
// place of a booklet whose key is blank.
QString settleBooklet(const QString& booklet, const QString& answers, const ExamDefinition& exam);

ScoredSheet scoreSheet(const QString& number, const QString& booklet, const QString& answers,
                       const ExamDefinition& exam);

// The grade band of a percentage, rounded to an integer with ties to even: 0-25, 26-50, 51-75,
// 76-100; none outside 0..100.
enum class GradeBand { None, Poor, Average, Good, Excellent };
GradeBand gradeBandFor(double percentage);

// The sound played for a band: "kotu.wav", "iyi.wav", or empty for none.
QString gradeSoundFile(GradeBand band);
