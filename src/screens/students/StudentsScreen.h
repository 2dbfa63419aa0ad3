// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/RecordScreen.h"

class Dialogs;
class DataGrid;
class DataModule;
class PhotoView;
class QLineEdit;
class QToolButton;
class StudentRecords;
class SubjectBox;

// The student records screen: the register of students (one row per student and subject), narrowed
// by subject, with the current student's photo, and the page where one student's details and photo
// are entered (rules in StudentRecords).
class StudentsScreen : public RecordScreen {
    Q_OBJECT
public:
    explicit StudentsScreen(DataModule* dm, Dialogs& dialogs, QWidget* parent = nullptr);

    bool detailPageShown() const { return recordPageShown(); }

    void newStudent();
    void changeStudent();              // on an empty list this starts a new row
    void deleteStudent();              // asks first
    void deleteAllStudentsOfSubject(); // the subject of the filter box; asks first
    void importStudents();             // the spreadsheet import window
    // Where the column the import window marks is kept between imports: the program keeps it for
    // the whole run (registerScreens); without a store it lasts as long as this screen.
    void keepImportColumnIn(int* store) { m_importColumn = store ? store : &m_ownImportColumn; }
    void loadPhoto();
    void removePhoto();
    // Moves the list to the student of that number, unless a row is being typed (a report printing
    // cards names each student it prints).
    void showStudent(qint64 number);
    bool saveStudent(); // applies the save rules, shows the first one broken; true when posted
    bool saveRecord() override { return saveStudent(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing drops a row still open.
    void closeEvent(QCloseEvent* event) override;

private:
    Dialogs& m_dialogs;
    int m_ownImportColumn = 0;
    int* m_importColumn = &m_ownImportColumn;
    QWidget* buildToolbar();
    QWidget* buildListPage();
    QWidget* buildDetailPage();

    DataModule* m_dm;
    StudentRecords* m_records;
    SubjectBox* m_subjectFilterBox = nullptr;
    SubjectBox* m_studentSubjectBox = nullptr;
    DataGrid* m_studentGrid = nullptr;
    QLineEdit* m_numberEdit = nullptr;
};
