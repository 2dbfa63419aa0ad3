// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ReportPreparation.h"

#include <QString>
#include <QVector>

#include <functional>

class DataModule;

// The question frequency analysis: for one exam, subject and booklet type, how many results got
// each question right and wrong and how many marked each choice A to E. The counts are gathered in
// memory and written to the scratch table Frekans (emptied first) in one transaction, so a failing
// database leaves the table as it was; QFrekans is then reopened over it for the report.
class FrequencyAnalysis {
public:
    // One row of Frekans.
    struct Row {
        QString booklet;  // KT
        int question = 0; // SoruNo, 1-based
        QString key;      // DogruCevap, as stored in the first result that reached this question
        int right = 0, wrong = 0;
        int choices[5] = {0, 0, 0, 0, 0}; // A to E
        int total = 0;                    // Toplam: every result row of the run
    };
    // One result row as the counting reads it.
    struct Result {
        QString booklet;
        int questions = 0; // SS
        QString answers;   // Cevap
        QString key;       // DCevap
    };

    // Called once before the first result (done 0) and after each one.
    using Progress = std::function<void(int done, int total)>;

    explicit FrequencyAnalysis(DataModule* dm);
    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // Fills Query1 with the selection's results (as the reports screen prepares them), counts
    // them into Frekans and reopens QFrekans. False with *error on a database failure.
    bool run(const ReportSelection& selection, QString* error);
    // Counts the rows Query1 holds now, writes Frekans and reopens QFrekans.
    bool countPrepared(QString* error);

    // The counting alone: rows in the order they are first reached.
    static QVector<Row> count(const QVector<Result>& results, const Progress& progress = {});

private:
    bool write(const QVector<Row>& rows, QString* error);

    DataModule* m_dm;
    Progress m_progress;
};
