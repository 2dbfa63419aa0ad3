// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExamRecords.h"

#include "data/DataModule.h"
#include "data/Fields.h"
#include "data/Schema.h"

// Works on exams through two channels: changes to a row go through the screen's own DataTable,
// while the look-up and the bulk delete are SQL on one query that each statement reuses. A row is
// opened with startNew or startChange, judged by check and stored by save. check reads the table's
// state to tell a new row from a changed one.
ExamRecords::ExamRecords(DataModule* dm, DataTable* exams, QObject* parent)
    : QObject(parent)
    , m_dm(dm)
    , m_exams(exams)
    , m_query(dm->newQuery(this))
{
}

bool ExamRecords::startNew()
{
    DataTable* exams = m_exams;
    if (!exams->append())
        return false;
    exams->setValue(Fields::Exams::wrongRule, 4);
    exams->setValue(Fields::Exams::maxScore, 100);
    return true;
}

bool ExamRecords::startChange()
{
    return m_exams->edit();
}

bool ExamRecords::deleteCurrent()
{
    DataTable* exams = m_exams;
    // The results keep the subject cut to their own field's size, so the subject is compared the
    // way it was stored there.
    const Schema::Field* resultSubject = Schema::table(u"SnvSonuc")->field(u"Ders");
    m_query->setSql(QStringLiteral("DELETE FROM SnvSonuc WHERE SinavKd = ? AND Ders = ?"));
    m_query->addParam(exams->text(Fields::Exams::code));
    m_query->addParam(Schema::cutToSize(*resultSubject, exams->text(Fields::Exams::subject)));
    // Stopping here keeps the exam when its results could not be deleted, so no results are left
    // without their exam.
    if (!m_query->execSql())
        return false;
    if (m_dm->results->isOpen())
        m_dm->results->refresh();
    return exams->remove();
}

bool ExamRecords::exists(const QString& subject, const QString& code)
{
    m_query->setSql(QStringLiteral("SELECT REF FROM SnvTanim WHERE Ders = ? AND SinavKd = ?"));
    m_query->addParam(subject);
    m_query->addParam(code);
    // The count is asked only of a query that opened.
    const bool found = m_query->open() && m_query->recordCount() > 0;
    m_query->close();
    return found;
}

ExamRecords::Problem ExamRecords::check(const Entry& entry)
{
    // Only a listed subject: the reading screen and the reports offer exams by the subject list.
    if (entry.subject.isEmpty())
        return Problem::NoSubject;
    if (entry.code.trimmed().isEmpty())
        return Problem::NoCode;
    if (entry.keyA.trimmed().isEmpty())
        return Problem::NoKey;
    // Only for a new row: a changed one is already stored and would find itself.
    if (m_exams->state() == Dataset::State::Insert && exists(entry.subject, entry.code))
        return Problem::Duplicate;
    if (entry.dateIncomplete)
        return Problem::BadDate;
    return Problem::None;
}

bool ExamRecords::save(const QString& maxScoreText)
{
    DataTable* exams = m_exams;
    bool isNumber = false;
    // A decimal comma is accepted, so "87,5" parses as 87.5. The number is only tested here: a
    // valid one leaves the row's own value as it is.
    const double maxScore =
        QString(maxScoreText).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&isNumber);
    if (!isNumber || maxScore == 0)
        exams->setValue(Fields::Exams::maxScore, 100);
    return exams->post();
}
