// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TempDatabase.h"

#include <QImage>
#include <QString>

// A class ready to be scanned on a real database: the subject "Fizik" with an exam "K1" (keys A and
// B, 25 questions), a settings row, and students numbered 1..count; and sheet frames drawn for
// any of them.
struct ScanningFixture {
    static QString subject() { return QStringLiteral("Fizik"); }
    static QString examCode() { return QStringLiteral("K1"); }
    static QString keyA() { return QStringLiteral("ABCDEABCDEABCDEABCDEABCDE"); }
    static QString keyB() { return QStringLiteral("EDCBAEDCBAEDCBAEDCBAEDCBA"); }

    // Adds the subject, the exam (with key A unless withKey is false) and the settings row.
    static void addExam(DataModule& dm, bool withKey = true);
    static void addStudents(DataModule& dm, int count, const QString& ofSubject = subject());
    // A frame of a 25-question sheet with this number, booklet and answers.
    static QImage sheet(int number, QChar booklet, const QString& answers);
    // The A4 page a copier or a document scanner gives of such a sheet (grey, or black and white),
    // a little askew, turned by this many degrees (a sheet fed upside down: 180).
    static QImage scannedPage(int number, QChar booklet, const QString& answers, int dpi = 150,
                              bool blackAndWhite = false, int turn = 0);
};
