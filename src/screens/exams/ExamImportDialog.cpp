// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExamImportDialog.h"

#include <memory>

#include "logic/exams/ExamImport.h"
#include "logic/exams/ExamImportTexts.h"
#include "widgets/Dialogs.h"
#include "data/DataModule.h"
#include "formats/SheetCells.h"

namespace {

using Field = SpreadsheetImportDialog::Field;
using Result = SpreadsheetImportDialog::Result;
using Stop = ExamImport::Stop;

// Turns the boxes of the window into the request that both check and transfer use, so the two
// judge the same input. The base class template fills the shared part; the five numbers are added
// here. Boxes are looked up by name, so these strings must match the field names in examSetup.
ExamImport::Request request(const SpreadsheetImportDialog& window)
{
    auto request = window.request<ExamImport::Request>();
    request.codeColumn = window.fieldValue("codeColumnBox");
    request.descriptionColumn = window.fieldValue("descriptionColumnBox");
    request.firstAnswerColumn = window.fieldValue("firstAnswerColumnBox");
    request.firstRow = window.fieldValue("firstRowBox");
    request.lastRow = window.fieldValue("lastRowBox");
    return request;
}

// What the user did not fill in is said before anything is read, plainly, at the box to fill in.
Result check(const SpreadsheetImportDialog& window)
{
    // Only the request is examined here: no table is opened, and a stop leaves the database
    // untouched.
    const ExamImport::Outcome check = ExamImport::check(request(window));
    Result result;
    result.finished = check.finished();
    result.message = check.message;
    result.plain = true;
    if (check.stop == Stop::NoSubject)
        result.focus = QStringLiteral("subjectBox");
    else if (check.stop == Stop::FirstRow)
        result.focus = QStringLiteral("firstRowBox");
    else if (check.stop == Stop::LastRow)
        result.focus = QStringLiteral("lastRowBox");
    else
        result.focus = QStringLiteral("fileBox");
    return result;
}

// The window closes without a word when the transfer has run to its end.
Result transfer(DataModule* dm, const SpreadsheetImportDialog& window,
                const SpreadsheetImportDialog::Progress& progress)
{
    // Rows of its own for the transfer: the exam screen reads the table anew afterwards.
    const std::unique_ptr<DataTable> exams(dm->newTable(u"SnvTanim", nullptr));
    // The two callbacks keep ExamImport free of windows: one asks by exam code whether to
    // overwrite, the other reports progress. The first holds the window by reference and must not
    // be kept beyond this call.
    const ExamImport::Outcome outcome = ExamImport::run(
        exams.get(), request(window),
        [&window](const QString& code) {
            return window.dialogs().confirmYesNo(ExamImportTexts::confirmOverwrite(code));
        },
        progress);
    Result result;
    result.finished = outcome.finished();
    // Counted apart from finished: a run that stops after creating 3 exams still gives 3 + 0 > 0
    // and reports a change.
    result.changed = outcome.created + outcome.overwritten > 0;
    if (!result.finished)
        result.message = outcome.message;
    if (outcome.stop == Stop::SheetNumber)
        result.focus = QStringLiteral("sheetEdit");
    return result;
}

// Describes the whole window as data for the base class. Designated initializers have to follow
// the order in which Setup declares its members. The lambdas copy the dm pointer, so the data
// module must outlive the window.
SpreadsheetImportDialog::Setup examSetup(DataModule* dm)
{
    const int columns = SheetCells::maxColumns;
    const int rows = SheetCells::maxRows;
    return {.name = "ExcelToSnv",
            .title = ExamImportTexts::title(),
            .subjects = dm->subjects,
            .fileLabel = ExamImportTexts::fileLabel(),
            .subjectLabel = ExamImportTexts::subjectLabel(),
            .subjectHint = ExamImportTexts::subjectHint(),
            .fields = {{"codeColumnBox", ExamImportTexts::codeColumnLabel(), 1, columns},
                       {"descriptionColumnBox", ExamImportTexts::descriptionColumnLabel(), 2, columns},
                       {"firstAnswerColumnBox", ExamImportTexts::firstAnswerColumnLabel(), 3, columns},
                       {"firstRowBox", ExamImportTexts::firstRowLabel(), 0, rows, Field::Role::FirstRow},
                       {"lastRowBox", ExamImportTexts::lastRowLabel(), 0, rows, Field::Role::LastRow}},
            .transferName = "startButton",
            .transferText = ExamImportTexts::startButton(),
            .check = check,
            .transfer = [dm](const SpreadsheetImportDialog& window,
                             const SpreadsheetImportDialog::Progress& progress) {
                // Binds dm, which the base class does not pass, to the three-argument transfer
                // above.
                return transfer(dm, window, progress);
            },
            .afterChanges = [dm] { dm->backUpAfterChanges(); }};
}

} // namespace

// examSetup is a free function because it runs before the base class exists, when no member
// function could be called yet.
ExamImportDialog::ExamImportDialog(DataModule* dm, Dialogs& dialogs, QWidget* parent)
    : SpreadsheetImportDialog(examSetup(dm), dialogs, parent)
{
}
