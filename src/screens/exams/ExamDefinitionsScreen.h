// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/RecordScreen.h"

#include <QList>
#include <QPair>

class Dialogs;
class DataModule;
class ExamRecords;
class FieldBinding;
class QFont;
class QLineEdit;
class SubjectBox;

// The exam definitions screen: the list of exams, narrowed by subject, and the page where one
// exam's code, description, date, scoring rule and answer keys are entered (rules in ExamRecords).
class ExamDefinitionsScreen : public RecordScreen {
    Q_OBJECT
public:
    explicit ExamDefinitionsScreen(DataModule* dm, Dialogs& dialogs, QWidget* parent = nullptr);

    bool editPageShown() const { return recordPageShown(); }

    void newExam();
    void viewOrChangeExam();
    void deleteExam(); // asks first; the exam's results go with it
    void openSubjects();
    void importExams(); // the spreadsheet import window, modal
    bool saveExam();    // applies the save rules, shows the first one broken; true when posted
    bool saveRecord() override { return saveExam(); }
    // The font of the answer keys and their rulers (a fixed-pitch one), each pair sized to it.
    void setKeyFont(const QFont& font);

protected:
    // A changed exam is saved by the rules on closing; when a rule stops it the screen stays open.
    void closeEvent(QCloseEvent* event) override;

private:
    Dialogs& m_dialogs;

    QWidget* buildListPage();
    QWidget* buildEditPage();

    DataModule* m_dm;
    ExamRecords* m_records;
    SubjectBox* m_examSubjectBox = nullptr;
    QLineEdit* m_codeEdit = nullptr;
    QLineEdit* m_dateEdit = nullptr;
    QLineEdit* m_maxScoreEdit = nullptr;
    QLineEdit* m_keyEditA = nullptr;
    FieldBinding* m_dateBinding = nullptr;
    QList<QPair<QLineEdit*, QLineEdit*>> m_keyRulers; // each ruler with its key
};
