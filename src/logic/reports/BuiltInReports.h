// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report_engine/ReportTemplate.h"

// The program's own layouts of the list reports: the seeds of the first stored design of each
// report kind. Each reads the prepared result rows as "Sorgu", the chosen exam as "Sınav
// Tanımları", the settings row as "ayar" and the student register as "Ogrenci Bilgileri".
namespace BuiltInReports {

report::ReportTemplate rankingList();     // ranking list of one exam
report::ReportTemplate resultCards();     // four result cards per page
report::ReportTemplate studentExams();    // every exam of each student, by subject
report::ReportTemplate examComparison();  // the exams of a subject side by side
report::ReportTemplate classComparison(); // classes and branches of one exam side by side
// Every student's answer at the positions first .. first + columns - 1, with right, wrong and blank
// counts per question.
report::ReportTemplate questionDetails(int first, int columns);
report::ReportTemplate frequencyReport(); // right, wrong and choice counts per question and booklet
// Difficulty, discrimination, correlation and choices per question with the test's reliability;
// reads the item statistics as "Madde" and "MaddeOzet".
report::ReportTemplate itemAnalysis();

// The datasets every built-in layout may use, with the fields they expose.
QVector<report::DatasetDef> commonDatasets();

} // namespace BuiltInReports
