// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report_engine/ReportDocument.h"
#include "report_engine/ReportFiller.h"
#include "report_engine/ReportTemplate.h"

#include <QHash>
#include <QObject>

namespace report {
class ReportDataset;
}
class Dataset;
class DataModule;
class DataTable;

// The report module: the report definitions of every kind (seeded from the built-in layouts, then
// replaced by stored designs before each use), the datasets that show the data module's tables to
// them, and the hook that keeps the student register on the student of the printed row. It also holds the
// report state the reports screen shares with its design windows.
class ReportModule : public QObject {
    Q_OBJECT
public:
    explicit ReportModule(DataModule* dm, QObject* parent = nullptr);

    DataModule* dataModule() const { return m_dm; }
    // The stored designs (RAPOR) as the reports screen, its chooser and the design window share
    // them: narrowed to a kind, on the design in use.
    DataTable* designs() const { return m_designs; }

    // The in-memory definition of a kind (a kind code such as "GNLListe"); nullptr when the kind
    // has no layout in this program.
    report::ReportTemplate* definition(const QString& kind);
    // The built-in layout of a kind, as the program ships it.
    static bool builtIn(const QString& kind, report::ReportTemplate* out);

    // The datasets over the data module as they stand now: "Sorgu" (Query1), "Ogrenci Bilgileri",
    // "Sınav Tanımları", "Frekans", "ayar", "SinavKarsilartir", "YGS SNV TAN", and the item
    // statistics of Query1 as "Madde" and "MaddeOzet" while the current kind is the item analysis.
    QVector<report::ReportDataset> datasets() const;
    // Prepares the kind's report anew from the datasets.
    report::ReportDocument fill(const QString& kind);
    // The options a kind's run fills with (the student register's hook where the kind needs it).
    report::FillOptions fillOptions(const QString& kind) const;

    // The report kind being worked on ("" before the first run), and whether a design was ever
    // picked in the design chooser.
    QString currentKind() const { return m_currentKind; }
    void setCurrentKind(const QString& kind) { m_currentKind = kind; }
    bool designChosen() const { return m_designChosen; }
    void setDesignChosen() { m_designChosen = true; }
    // The exam the printing screen chose (its subject narrows "Sınav Tanımları" as the screen's
    // list does; an empty code leaves the first exam current). Every report and every run from a
    // design window shows this exam, whatever another window chose meanwhile.
    void chooseExam(const QString& subject, const QString& code);
    QString chosenExam() const { return m_examCode; }

    // The student register's hook, open for tests: before the object "Picture1" prints, the
    // register moves to the student of the current result row (the student screen shows the last
    // student printed) and the register's dataset gets that student's photo.
    void followStudent(const QString& object, QVector<report::ReportDataset>& datasets) const;

signals:
    // The register moved to the student of the row being printed (the student screen follows).
    void studentFollowed(qint64 number) const;

private:
    // "Sınav Tanımları" reads the exams table through an object of its own, positioned by
    // chooseExam() before every use.
    void positionExams() const;

    DataModule* m_dm;
    DataTable* m_exams;
    DataTable* m_designs;
    QString m_examSubject;
    QString m_examCode;
    QHash<QString, report::ReportTemplate> m_definitions;
    QString m_currentKind;
    bool m_designChosen = false;
};
