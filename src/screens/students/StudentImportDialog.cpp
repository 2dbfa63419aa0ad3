// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StudentImportDialog.h"

#include "logic/students/StudentImport.h"
#include "logic/students/StudentImportTexts.h"
#include "data/DataModule.h"
#include "data/DataTable.h"

namespace {

using Field = SpreadsheetImportDialog::Field;
using Result = SpreadsheetImportDialog::Result;
using Stop = StudentImport::Stop;

// The rules check the boxes themselves; a stop puts the focus on the box it names.
Result transfer(DataModule* dm, DataTable* students, const SpreadsheetImportDialog& window,
                const SpreadsheetImportDialog::Progress& progress)
{
    // The request starts from what the window itself supplies; the parts particular to students
    // are added below and must all be set before run reads them.
    auto request = window.request<StudentImport::Request>();
    // An empty list counts only when the subjects table is open. A closed table gives false, so it
    // is not mistaken for a list without subjects.
    request.subjectListEmpty = dm->subjects->isOpen() && dm->subjects->isEmpty();
    // The boxes are read by object name and passed on as unparsed text. The names must match those
    // in studentSetup letter for letter, because the compiler cannot check them.
    request.firstRow = window.fieldText("firstRowEdit");
    request.lastRow = window.fieldText("lastRowEdit");
    request.firstNameColumn = window.fieldText("firstNameColumnEdit");
    request.surnameColumn = window.fieldText("surnameColumnEdit");
    request.classColumn = window.fieldText("classColumnEdit");
    request.branchColumn = window.fieldText("branchColumnEdit");
    request.numberColumn = window.fieldText("numberColumnEdit");
    request.identityColumn = window.fieldText("identityColumnEdit");
    const StudentImport::Outcome outcome = StudentImport::run(students, request, progress);

    Result result;
    result.finished = outcome.finished();
    // Worked out from the counts and not from finished: 0 added and 3 updated gives true, 0 and 0
    // gives false. Addition binds tighter than the comparison, so no brackets are needed.
    result.changed = outcome.added + outcome.updated > 0;
    result.message = outcome.message; // on a finished transfer, the summary
    result.plain = outcome.plain;
    // Pairs a stop with the object name of the box to correct. A stop that is missing here leaves
    // the focus unset, so a new stop that concerns a box needs its own entry.
    const QList<QPair<Stop, const char*>> boxes{
        {Stop::NoFile, "fileBox"},
        {Stop::Sheet, "sheetEdit"},
        {Stop::NoSubject, "subjectBox"},
        {Stop::FirstRow, "firstRowEdit"},
        {Stop::LastRow, "lastRowEdit"},
        {Stop::FirstNameColumn, "firstNameColumnEdit"},
        {Stop::SurnameColumn, "surnameColumnEdit"},
        {Stop::ClassColumn, "classColumnEdit"},
        {Stop::BranchColumn, "branchColumnEdit"},
        {Stop::NumberColumn, "numberColumnEdit"},
        {Stop::IdentityColumn, "identityColumnEdit"},
    };
    // Each stop is listed once, so at most one entry matches and the loop needs no early exit.
    // Stop::LastRow, for instance, sets the focus to "lastRowEdit".
    for (const auto& [stop, box] : boxes) {
        if (stop == outcome.stop)
            result.focus = QLatin1String(box);
    }
    return result;
}

// Describes the window to the shared base class, with transfer as the work to run. The two lambdas
// copy the pointers and not the objects, and markedColumn is passed on as an address, so all three
// must outlive the window's use of them.
SpreadsheetImportDialog::Setup studentSetup(DataModule* dm, DataTable* students, int* markedColumn)
{
    using Look = SpreadsheetImportDialog::Look;
    using Boxes = SpreadsheetImportDialog::Boxes;
    // Designated initializers must keep the order in which Setup declares its members; moving an
    // entry elsewhere stops the code from compiling.
    return {.name = "ExcelToOgr",
            .title = StudentImportTexts::title(),
            .look = Look::Groups,
            .boxes = Boxes::Text,
            .boxWidth = 90,
            .panelWidth = 300,
            .subjects = dm->subjects,
            .fileLabel = StudentImportTexts::fileLabel(),
            .subjectLabel = StudentImportTexts::subjectLabel(),
            .rowsHeading = StudentImportTexts::rowsHeading(),
            .columnsHeading = StudentImportTexts::columnsHeading(),
            .fields = {{"firstRowEdit", StudentImportTexts::firstRowLabel(), 0, 0, Field::Role::FirstRow},
                       {"lastRowEdit", StudentImportTexts::lastRowLabel(), 0, 0, Field::Role::LastRow},
                       {"firstNameColumnEdit", StudentImportTexts::firstNameLabel()},
                       {"surnameColumnEdit", StudentImportTexts::surnameLabel()},
                       {"classColumnEdit", StudentImportTexts::classLabel()},
                       {"branchColumnEdit", StudentImportTexts::branchLabel()},
                       {"numberColumnEdit", StudentImportTexts::numberLabel()},
                       {"identityColumnEdit", StudentImportTexts::identityLabel()}},
            .transferName = "transferButton",
            .transferText = StudentImportTexts::transferButton(),
            .exitText = StudentImportTexts::exitButton(),
            .markedColumn = markedColumn,
            .transfer = [dm, students](const SpreadsheetImportDialog& window,
                                       const SpreadsheetImportDialog::Progress& progress) {
                return transfer(dm, students, window, progress);
            },
            .afterChanges = [dm] { dm->backUpAfterChanges(); }};
}

} // namespace


// Creates a students table without a parent and delegates; the other constructor sees the missing
// parent and adopts the table.
StudentImportDialog::StudentImportDialog(DataModule* dm, Dialogs& dialogs, int& markedColumn, QWidget* parent)
    : StudentImportDialog(dm, dm->newTable(u"Ogrenci", nullptr), dialogs, markedColumn, parent)
{
}

// The base class gets the address of the caller's integer and m_markedColumn refers to that same
// integer, so currentColumn shows what is written through either. The integer must live longer
// than the window.
StudentImportDialog::StudentImportDialog(DataModule* dm, DataTable* students, Dialogs& dialogs, int& markedColumn,
                                         QWidget* parent)
    : SpreadsheetImportDialog(studentSetup(dm, students, &markedColumn), dialogs, parent)
    , m_markedColumn(markedColumn)
{
    // Adoption has to wait until the base is constructed, because only then can this window be a
    // parent. A table that already has one stays with its owner and survives the window.
    if (!students->parent())
        students->setParent(this);
}
