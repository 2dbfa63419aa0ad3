// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QString>

#include <functional>

class DataTable;

// Creates or overwrites exams of one subject from a block of rows of a spreadsheet: one exam per
// row, its code, its description and its booklet A key written one answer per cell. The window
// only gathers what the user typed and answers the questions; the rules live here.
class ExamImport {
public:
    // Answer cells read per row: the largest answer sheet has 100 questions.
    static constexpr int maxAnswers = 100;

    struct Request {
        QString fileName;
        QString sheet = QStringLiteral("1"); // as typed; 1 is the first sheet
        QString subject;
        int codeColumn = 1;
        int descriptionColumn = 2;
        int firstAnswerColumn = 3;
        int firstRow = 0;
        int lastRow = 0;
    };

    // What stopped a transfer; the window puts the focus where the fault is.
    enum class Stop {
        None,
        NoFile,
        NoSubject,
        FirstRow,
        LastRow,
        SheetNumber,
        Unreadable,
        OpenRow,
        WriteFailed
    };

    struct Outcome {
        Stop stop = Stop::None;
        QString message; // empty when the transfer ran to its end, or when someone else already spoke
        int stopRow = 0; // the sheet row that could not be written
        int created = 0;
        int overwritten = 0;
        int passedOver = 0;

        bool finished() const { return stop == Stop::None; }
    };

    // Asked for each row whose exam exists: true overwrites it, false passes the row over.
    using OverwriteQuestion = std::function<bool(const QString& code)>;
    // Rows done out of the rows of the block, after every row.
    using Progress = std::function<void(int done, int total)>;

    // The tests that come before anything is read, in their order; the first broken one, with its message.
    static Outcome check(const Request& request);

    // Runs the checks, reads the sheet and writes the rows through the shared exams table. The
    // existence test sees the whole table whatever filter is on; the filter is put back afterwards.
    static Outcome run(DataTable* exams, const Request& request, const OverwriteQuestion& overwrite,
                       const Progress& progress = {}, QDate today = QDate::currentDate());
};
