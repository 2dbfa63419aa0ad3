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
};
