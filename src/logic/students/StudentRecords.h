// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

class DataModule;
class DataTable;
class Query;

// The rules of the student register apart from any window: rows made, changed and deleted, every
// student of a subject deleted at once, the photo, and the checks a changed student passes before
// it is stored. Statements run on a query of its own.
class StudentRecords : public QObject {
    Q_OBJECT
public:
    // Works on `students`, the student screen's own rows; statements run on the module's connection.
    StudentRecords(DataModule* dm, DataTable* students, QObject* parent = nullptr);

    bool startNew();
    // The current row opened for changing; on an empty list this starts a new row.
    bool startChange();
    bool deleteCurrent();
    // Every student stored with this subject (with an empty one: those stored without a subject).
    bool deleteAllOfSubject(const QString& subject);
    bool exists(int number, const QString& subject);

    // A picture file as the open row's photo; a file that is not a picture, or a damaged one,
    // changes nothing and returns false.
    bool setPhoto(const QString& path);
    void removePhoto();

    // The save rules, in the order the screen asks them: the open row has a number, and a new row
    // is not a second one of the same number and subject.
    bool hasNumber() const;
    bool isDuplicate(const QString& subject);
    bool save();

private:
    DataModule* m_dm;
    DataTable* m_students;
    Query* m_query;
};
