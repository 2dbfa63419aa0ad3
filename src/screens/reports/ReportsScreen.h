// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "logic/reports/ReportPreparation.h"
#include "logic/reports/StoredDesigns.h"

#include <QWidget>

class Dialogs;
class DataModule;
class DataTable;
class ReportModule;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QToolButton;
class SubjectBox;

// The reports screen: the teacher narrows the exam results by subject, exam, class, branch,
// student and booklet, picks a list order and presses a report button; the button prepares the
// rows, loads the stored design of its kind and opens the report in the preview.
class ReportsScreen : public QWidget {
    Q_OBJECT
public:
    explicit ReportsScreen(ReportModule* reports, Dialogs& dialogs, QWidget* parent = nullptr);

    ReportSelection selection() const;
    // The run of one report kind (a kind code such as "GNLListe"), as its button does it.
    void runReport(const QString& kind);
    void openDesignChooser();
    void subjectChosen();
    bool designReady() const { return m_runState.designReady; }

private:
    Dialogs& m_dialogs;

    QWidget* buildSelection();
    QWidget* buildButtons();
    void reloadExams();
    void reloadStudents();
    void examChosen(int index);
    // Counts the answers into Frekans with the progress bar showing and the report buttons off.
    bool runFrequencyAnalysis(const ReportSelection& selection, QString* error);

    ReportModule* m_reports;
    DataModule* m_dm;
    // The screen's own rows of the exams (narrowed by the chosen subject) and of the register,
    // for its lists: no other window moves them, and choosing here moves no other window's.
    DataTable* m_exams;
    DataTable* m_students;
    StoredDesigns::RunState m_runState;
    SubjectBox* m_subjectBox = nullptr;
    QComboBox* m_examBox = nullptr;
    QLineEdit* m_classEdit = nullptr;
    QLineEdit* m_branchEdit = nullptr;
    QComboBox* m_studentBox = nullptr;
    QComboBox* m_bookletBox = nullptr;
    QComboBox* m_orderBox = nullptr;
    QLineEdit* m_designNameEdit = nullptr;
    QProgressBar* m_progress = nullptr;
    QWidget* m_reportButtons = nullptr;
    bool m_analysisRunning = false;
    QString m_filteredSubject;
};
