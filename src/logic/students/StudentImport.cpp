// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StudentImport.h"

#include "StudentImportTexts.h"
#include "data/DataTable.h"
#include "formats/SpreadsheetReader.h"
#include "formats/WholeNumber.h"

#include <algorithm>

namespace {

using Stop = StudentImport::Stop;

// Transfers sheet rows into the student table in two phases. run() first settles the table, checks
// the request and converts every box, leaving through stopped() before any sheet row is written.
// It then walks the rows, finds each student by number and subject, and edits or appends and posts
// that row on its own. A failure in this second phase ends the loop but keeps the rows already
// posted, and the outcome carries the counts so far.
StudentImport::Outcome stopped(Stop stop, const QString& message, bool plain = false)
{
    StudentImport::Outcome outcome;
    outcome.stop = stop;
    outcome.message = message;
    outcome.plain = plain;
    return outcome;
}

} // namespace

// The order of the checks decides which message appears when several boxes are wrong: file, sheet
// number, reading the sheet, subject, then the row and column boxes.
StudentImport::Outcome StudentImport::run(DataTable* students, const Request& request,
                                          const Progress& progress)
{
    // Whatever follows, the register is seen and afterwards listed whole.
    if (!students->setFiltered(false) || !students->settle()) {
        // A row left open on the students screen that its own rules would not store: that screen
        // has said why; nothing is written.
        return stopped(Stop::OpenRow, students->isEditing() ? QString() : students->lastError());
    }
    if (request.fileName.isEmpty())
        return stopped(Stop::NoFile, StudentImportTexts::chooseFile(), true);
    const std::optional<int> sheetNumber = wholeNumber(request.sheet);
    if (!sheetNumber)
        return stopped(Stop::Sheet, StudentImportTexts::notAnInteger(request.sheet));
    const SheetResult read = SpreadsheetReader::readSheet(request.fileName, *sheetNumber);
    if (!read.ok())
        return stopped(Stop::Unreadable, read.error);
    if (request.subject.isEmpty())
        return stopped(Stop::NoSubject,
                       request.subjectListEmpty ? StudentImportTexts::noSubjectsDefined()
                                                : StudentImportTexts::chooseSubject(),
                       true);

    // Every box is converted before a row is written, so a mistyped box stops the transfer with
    // nothing written. A column number below 1 names no cell: that field reads as empty text.
    const QList<QPair<Stop, const QString*>> boxes{
        {Stop::FirstRow, &request.firstRow},
        {Stop::LastRow, &request.lastRow},
        {Stop::FirstNameColumn, &request.firstNameColumn},
        {Stop::SurnameColumn, &request.surnameColumn},
        {Stop::ClassColumn, &request.classColumn},
        {Stop::BranchColumn, &request.branchColumn},
        {Stop::NumberColumn, &request.numberColumn},
        {Stop::IdentityColumn, &request.identityColumn},
    };
    // Filled in the order of boxes. The fixed indexes below rely on that order, so a box inserted
    // in the middle shifts them.
    QList<int> numbers;
    for (const auto& [stop, text] : boxes) {
        const std::optional<int> n = wholeNumber(*text);
        if (!n)
            return stopped(stop, StudentImportTexts::notAnInteger(*text));
        numbers << *n;
    }
    const int firstRow = numbers[0];
    const int lastRow = numbers[1];
    // The row boxes default to "0", so one left untouched is caught here and not as a conversion
    // error.
    if (firstRow < 1)
        return stopped(Stop::FirstRow, StudentImportTexts::chooseRow(), true);
    if (lastRow < 1)
        return stopped(Stop::LastRow, StudentImportTexts::chooseRow(), true);
    const int firstNameColumn = numbers[2], surnameColumn = numbers[3], classColumn = numbers[4],
              branchColumn = numbers[5], numberColumn = numbers[6], identityColumn = numbers[7];

    const SheetCells& sheet = read.sheet;
    Outcome outcome;
    // Widened to 64 bits before the arithmetic, so rows 1 to 2147483647 do not overflow. Rows 5 to
    // 14 give 10; a last row before the first gives 0, the loop does not run, and the outcome is a
    // finished transfer with zero counts.
    const qint64 total = std::max<qint64>(0, qint64(lastRow) - firstRow + 1);
    // A block of 10000 rows gives a step of 20 and so 500 reports; a block of 300 gives 1, a
    // report after every row.
    const qint64 step = std::max<qint64>(1, total / 500); // a few hundred progress steps at most
    qint64 done = 0;
    // The counter is 64-bit so that it can pass a last row equal to the largest int, where an int
    // would overflow. Each row value still fits the int taken from it.
    for (qint64 row = firstRow; row <= lastRow; ++row) {
        const int r = int(row);
        const QString numberText = sheet.text(numberColumn, r);
        if (numberText.trimmed().isEmpty()) {
            ++outcome.skipped;
        } else {
            const std::optional<int> number = wholeNumber(numberText);
            QString cause;
            bool exists = false;
            if (!number) {
                outcome.stop = Stop::NumberCell;
                cause = StudentImportTexts::notAnInteger(numberText);
            } else {
                // The key is number and subject together, so one number under two subjects is two
                // records. A number repeated within the sheet finds the record posted a moment
                // earlier: the later row overwrites it, and the pair counts as one added and one
                // updated.
                exists = students->locate(QStringLiteral("OgrNo;Ders"), {*number, request.subject});
                // The chain below stops at the first call that fails, so post() is reached only
                // when the row opened and every field took its value.
                const bool opened = exists ? students->edit() : students->append();
                // Texts are taken as the cells show them, blanks included.
                const bool written = opened && students->setValue(u"Ad", sheet.text(firstNameColumn, r)) &&
                                     students->setValue(u"Soyad", sheet.text(surnameColumn, r)) &&
                                     students->setValue(u"Sinif", sheet.text(classColumn, r)) &&
                                     students->setValue(u"Sube", sheet.text(branchColumn, r)) &&
                                     students->setValue(u"OgrNo", *number) &&
                                     students->setValue(u"TCkimlik", sheet.text(identityColumn, r)) &&
                                     students->setValue(u"Ders", request.subject) && students->post();
                if (!written) {
                    // Read before cancel(), so the message is the one left by the failed write.
                    cause = students->lastError();
                    students->cancel(); // never leave a half-written row open in the shared table
                    outcome.stop = Stop::WriteFailed;
                }
            }
            // Both failures meet here, a number cell that is no integer and a refused write. The
            // row is in none of the three counts.
            if (!outcome.finished()) {
                outcome.stopRow = r;
                outcome.message = StudentImportTexts::stoppedAtRow(r, cause, outcome.added, outcome.updated,
                                                                   outcome.skipped);
                return outcome;
            }
            // exists was settled before the write, so it still says whether the student was there
            // beforehand.
            ++(exists ? outcome.updated : outcome.added);
        }
        ++done;
        // Skipped rows count as done too. The second test reports the last row even when total is
        // no multiple of step: with 1003 rows the step is 2, and row 1003 would otherwise go
        // unreported.
        if (progress && (done % step == 0 || done == total))
            progress(int(done), int(total));
    }
    outcome.message = StudentImportTexts::summary(outcome.added, outcome.updated, outcome.skipped);
    return outcome;
}
