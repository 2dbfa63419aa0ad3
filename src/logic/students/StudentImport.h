// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>

class DataTable;

// Copies a block of rows of a spreadsheet into the student register, one student per row, all for
// one subject: a student whose number the subject already has is updated in place, any other is
// added, and a row whose number cell is blank is passed over. The window only gathers what the
// user typed; the rules live here.
class StudentImport {
public:
    // The boxes of the window, as typed: every number arrives as text and is converted here.
    struct Request {
        QString fileName;
        QString subject;
        bool subjectListEmpty = false; // no subject is defined at all: the message says where
        QString sheet = QStringLiteral("1");
        QString firstRow = QStringLiteral("0");
        QString lastRow = QStringLiteral("0");
        QString firstNameColumn = QStringLiteral("0");
        QString surnameColumn = QStringLiteral("0");
        QString classColumn = QStringLiteral("0");
        QString branchColumn = QStringLiteral("0");
        QString numberColumn = QStringLiteral("0");
        QString identityColumn = QStringLiteral("0");
    };

    // The box a stop points at, or the kind of stop; the window puts the focus there.
    enum class Stop {
        None,
        OpenRow,
        NoFile,
        Sheet,
        Unreadable,
        NoSubject,
        FirstRow,
        LastRow,
        FirstNameColumn,
        SurnameColumn,
        ClassColumn,
        BranchColumn,
        NumberColumn,
        IdentityColumn,
        NumberCell,
        WriteFailed
    };

    struct Outcome {
        Stop stop = Stop::None;
        QString message;    // the stop's message, or the summary of a transfer that ran to its end
        bool plain = false; // a check the user did not meet (a plain message), not an error
        int stopRow = 0;    // the sheet row that stopped the transfer
        int added = 0;
        int updated = 0;
        int skipped = 0;

        bool finished() const { return stop == Stop::None; }
    };

    // Rows done out of the rows of the block, after every row.
    using Progress = std::function<void(int done, int total)>;

    // Removes the subject filter of the students table first (whatever follows, the list then
    // shows every student), then checks, reads the sheet and writes the rows.
    static Outcome run(DataTable* students, const Request& request, const Progress& progress = {});
};
