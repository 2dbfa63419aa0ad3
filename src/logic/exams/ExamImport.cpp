// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExamImport.h"

#include "ExamImportTexts.h"
#include "data/DataTable.h"
#include "formats/SpreadsheetReader.h"
#include "formats/WholeNumber.h"

#include <algorithm>

namespace {

ExamImport::Outcome stopped(ExamImport::Stop stop, const QString& message)
{
    ExamImport::Outcome outcome;
    outcome.stop = stop;
    outcome.message = message;
    return outcome;
}

// The booklet A key: the answer cells from the first answer column on, each without its outer
// blanks, up to the first empty one. A cell may hold several characters; case is kept.
QString answerKey(const SheetCells& sheet, int firstColumn, int row)
{
    QString key;
    for (int k = 0; k < ExamImport::maxAnswers; ++k) {
        const QString answer = sheet.text(firstColumn + k, row).trimmed();
        if (answer.isEmpty())
            break;
        key += answer;
    }
    return key;
}

} // namespace

ExamImport::Outcome ExamImport::check(const Request& request)
{
    if (request.fileName.isEmpty())
        return stopped(Stop::NoFile, ExamImportTexts::chooseFile());
    if (request.subject.isEmpty())
        return stopped(Stop::NoSubject, ExamImportTexts::chooseSubject());
    if (request.firstRow < 1)
        return stopped(Stop::FirstRow, ExamImportTexts::chooseRow());
    if (request.lastRow < 1)
        return stopped(Stop::LastRow, ExamImportTexts::chooseRow());
    return {};
}

ExamImport::Outcome ExamImport::run(DataTable* exams, const Request& request,
                                    const OverwriteQuestion& overwrite, const Progress& progress, QDate today)
{
    Outcome outcome = check(request);
    if (!outcome.finished())
        return outcome;
    const std::optional<int> sheetNumber = wholeNumber(request.sheet);
    if (!sheetNumber)
        return stopped(Stop::SheetNumber, ExamImportTexts::notAnInteger(request.sheet));
    const SheetResult read = SpreadsheetReader::readSheet(request.fileName, *sheetNumber);
    if (!read.ok())
        return stopped(Stop::Unreadable, read.error);

    // The existence test looks at every exam, not only those of the subject the list shows.
    const bool wasFiltered = exams->isFiltered();
    if ((wasFiltered && !exams->setFiltered(false)) || !exams->settle()) {
        // A row left open on the exam screen that its own rules would not store: that screen has
        // said why; nothing is written.
        return stopped(Stop::OpenRow, exams->isEditing() ? QString() : exams->lastError());
    }

    const SheetCells& sheet = read.sheet;
    const int total = std::max(0, request.lastRow - request.firstRow + 1);
    int done = 0;
    for (int row = request.firstRow; row <= request.lastRow; ++row) {
        const QString code = sheet.text(request.codeColumn, row).trimmed();
        const bool exists = exams->locate(QStringLiteral("Ders;SinavKd"), {request.subject, code});
        if (exists && !overwrite(code)) {
            ++outcome.passedOver;
        } else {
            const bool opened = exists ? exams->edit() : exams->append();
            const bool written =
                opened && exams->setValue(u"Ders", request.subject) && exams->setValue(u"DY", 0) &&
                exams->setValue(u"MaxPuan", 100) && exams->setValue(u"SinavTar", today) &&
                exams->setValue(u"SinavKd", code) &&
                exams->setValue(u"SinavAdi", sheet.text(request.descriptionColumn, row).trimmed()) &&
                exams->setValue(u"CevapA", answerKey(sheet, request.firstAnswerColumn, row)) && exams->post();
            if (!written) {
                const QString cause = exams->lastError();
                exams->cancel(); // never leave a half-written row open in the shared table
                outcome.stop = Stop::WriteFailed;
                outcome.stopRow = row;
                outcome.message = ExamImportTexts::stoppedAtRow(row, cause);
                break;
            }
            ++(exists ? outcome.overwritten : outcome.created);
        }
        if (progress)
            progress(++done, total);
    }

    if (wasFiltered)
        exams->setFiltered(true);
    return outcome;
}
