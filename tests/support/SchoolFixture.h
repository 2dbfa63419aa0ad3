// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

class DataModule;

// A small school in a freshly installed database: the settings row with a logo, subjects, exams,
// students of two classes with Turkish names (some with photos) in the register of each subject,
// and scored results of every student in every exam. Written through SQL, then every table of the
// data module is read again.
namespace SchoolFixture {

struct Options {
    int studentsPerClass = 17;
    QStringList classes{QStringLiteral("A"), QStringLiteral("B")}; // branches of class 8
    bool photos = true;
};

// The subjects and exams made: "Fen Bilimleri" FEN-01..FEN-03 and "Matematik" MAT-01.
inline const QString science = QStringLiteral("Fen Bilimleri");
inline const QString maths = QStringLiteral("Matematik");

bool fill(DataModule* dm, const Options& options = {});

// One result row of SnvSonuc, for tests that need exact values.
bool addResult(DataModule* dm, const QString& subject, const QString& exam, int number, const QString& name,
               const QString& surname, const QString& cls, const QString& branch, int correct, int wrong,
               const QString& booklet = QStringLiteral("A"));

// For a look from outside (the command line, the screen): with VELMORA_REPORT_OUT naming a folder,
// the school's database is copied into its Data/ (an SQLite database only). True when nothing was
// asked or the copy was made.
bool keepForLooking(DataModule* dm);

} // namespace SchoolFixture
