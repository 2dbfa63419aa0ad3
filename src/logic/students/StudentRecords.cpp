// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StudentRecords.h"

#include "StudentPhoto.h"
#include "data/DataModule.h"
#include "data/Fields.h"

// Carries out the actions on student records: starting, saving and deleting a row, setting its
// photo and looking for duplicates. Field changes go through m_students and wait for save(), while
// deleteAllOfSubject() and exists() run SQL on the one reused m_query. save() posts without
// calling isDuplicate(), so that question is left to the caller.
StudentRecords::StudentRecords(DataModule* dm, DataTable* students, QObject* parent)
    : QObject(parent)
    , m_dm(dm)
    , m_students(students)
    , m_query(dm->newQuery(this))
{
}

bool StudentRecords::startNew()
{
    return m_students->append();
}

bool StudentRecords::startChange()
{
    return m_students->edit();
}

bool StudentRecords::deleteCurrent()
{
    return m_students->remove();
}

bool StudentRecords::deleteAllOfSubject(const QString& subject)
{
    DataTable* students = m_students;
    if (!students->settle())
        return false;
    // COALESCE lets rows whose Ders is NULL match an empty subject; a plain comparison with NULL
    // never holds.
    m_query->setSql(QStringLiteral("DELETE FROM Ogrenci WHERE COALESCE(Ders, '') = ?"));
    m_query->addParam(subject);
    if (!m_query->execSql())
        return false;
    // The DELETE went past the table object, which has to reload to drop the removed rows.
    students->refresh();
    m_dm->tableWritten(u"Ogrenci");
    return true;
}

bool StudentRecords::exists(int number, const QString& subject)
{
    m_query->setSql(QStringLiteral("SELECT REF FROM Ogrenci WHERE OgrNo = ? AND COALESCE(Ders, '') = ?"));
    m_query->addParam(number);
    m_query->addParam(subject);
    // A query that fails to open gives false as well, the same answer as no match.
    const bool found = m_query->open() && m_query->recordCount() > 0;
    m_query->close();
    return found;
}

bool StudentRecords::setPhoto(const QString& path)
{
    // The picture is decoded before the row is opened, so an unreadable file leaves the row
    // untouched.
    const std::optional<QByteArray> jpeg = StudentPhoto::fromFile(path);
    DataTable* students = m_students;
    if (!jpeg || !students->edit())
        return false;
    return students->setBlob(Fields::Students::photo, *jpeg);
}

void StudentRecords::removePhoto()
{
    DataTable* students = m_students;
    if (students->edit())
        students->clear(Fields::Students::photo);
}

bool StudentRecords::hasNumber() const
{
    return !m_students->isNull(Fields::Students::number);
}

bool StudentRecords::isDuplicate(const QString& subject)
{
    DataTable* students = m_students;
    // Only a row being added is looked up; one being changed is already stored and would find
    // itself.
    return students->state() == Dataset::State::Insert &&
           exists(students->integer(Fields::Students::number), subject);
}

bool StudentRecords::save()
{
    return m_students->post();
}
