// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

class DataModule;

// What the reports screen (or the command line) narrows the results to.
struct ReportSelection {
    QString subject;       // DersAdi, "" for none
    QString examCode;      // SinavKd, "" for none
    QString className;     // Sinif, "" for every class
    QString branch;        // Sube, "" for every branch
    QString studentNumber; // OgrNo as typed, "" for every student
    QString booklet = QStringLiteral("A");
    int order = 4; // index into orders(), -1 for none
};

// Fills the data module's result query Query1 with the rows a report kind needs, from the exam
// results of SnvSonuc narrowed by a selection. Every value travels as a bound parameter.
namespace ReportPreparation {

// The list orders in their order: "Öğrenci Numara Sıralı Liste" ... "Öğrenci Yüzde Sıralı Liste".
QStringList orders();

// The message that stops a kind whose required choices are missing; "" when it may run.
QString guardMessage(const QString& kind, const ReportSelection& selection);

// Closes Query1, builds the kind's statement and opens it. False with *error when the student
// number is not a whole number or the database fails.
bool prepare(DataModule* dm, const QString& kind, const ReportSelection& selection, QString* error);

} // namespace ReportPreparation
