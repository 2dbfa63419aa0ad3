// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

class DataModule;
class DataTable;
class Query;

// The rules of the exams table apart from any window: a new exam with its defaults, an exam
// deleted together with its results, and the checks a changed exam passes before it is stored.
// Statements run on a query of its own.
class ExamRecords : public QObject {
    Q_OBJECT
public:
    // Works on `exams`, the exam screen's own rows; statements run on the module's connection.
    ExamRecords(DataModule* dm, DataTable* exams, QObject* parent = nullptr);

    // A new row with the usual rule (four wrong answers take one right) and highest score 100.
    bool startNew();
    // The current row opened for changing; on an empty list this starts a new row, without the
    // defaults.
    bool startChange();
    // The current exam's results first (same code, same subject), then the exam. False when the
    // database refused either.
    bool deleteCurrent();
    bool exists(const QString& subject, const QString& code);

    // What the screen shows in the boxes of the open row.
    struct Entry {
        QString subject; // as the subject list spells it; empty when the box names no listed subject
        QString code;
        QString keyA;
        bool dateIncomplete = false;
    };
    enum class Problem { None, NoSubject, NoCode, NoKey, Duplicate, BadDate };
    // The first rule the open row breaks, in the order the screen asks for them.
    Problem check(const Entry& entry);
    // Stores the open row; a highest score that is no number or zero becomes 100.
    bool save(const QString& maxScoreText);

private:
    DataModule* m_dm;
    DataTable* m_exams;
    Query* m_query;
};
