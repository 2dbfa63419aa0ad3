// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The student import on real spreadsheet files made by LibreOffice and a real database: update in
// place, blank number cells, blanks kept, the filter removed, the checks, a number that is not a
// number and a row that cannot be written; the window with its marked cells and its summary.
#include "ScreenFixture.h"
#include "widgets/SheetPreviewGrid.h"
#include "widgets/SpreadsheetFileBox.h"
#include "widgets/SubjectBox.h"
#include "formats/SheetPreviewModel.h"
#include "formats/SpreadsheetReader.h"
#include "logic/students/StudentImport.h"
#include "screens/students/StudentImportDialog.h"
#include "logic/students/StudentImportTexts.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using Stop = StudentImport::Stop;

namespace {

QString fixture(const QString& name)
{
    return QStringLiteral(VELMORA_SPREADSHEET_FIXTURES "/") + name;
}

// students.xlsx, sheet "Liste": the heading in row 1; 30 students in rows 2 to 31 with first name,
// surname, class, branch, number (101 to 130) and identity number in columns 1 to 6; the first
// name of number 103 is "  Ayşe Nur ". Sheet "Diğer": rows 2 to 6 hold 201, a number cell of
// blanks, 203, "20A" and 205.
StudentImport::Request listRequest(const QString& file, const QString& firstRow, const QString& lastRow)
{
    StudentImport::Request r;
    r.fileName = fixture(file);
    r.subject = QStringLiteral("Matematik");
    r.firstRow = firstRow;
    r.lastRow = lastRow;
    r.firstNameColumn = QStringLiteral("1");
    r.surnameColumn = QStringLiteral("2");
    r.classColumn = QStringLiteral("3");
    r.branchColumn = QStringLiteral("4");
    r.numberColumn = QStringLiteral("5");
    r.identityColumn = QStringLiteral("6");
    return r;
}

// classlist.xls, sheet "9-A", as an administration system exports it: title rows, the heading in
// row 5, 30 students in rows 6 to 35 (number in column 2, identity in 3, names in 4 and 5); the
// number cell of row 25 is empty.
StudentImport::Request classListRequest(const QString& firstRow, const QString& lastRow)
{
    StudentImport::Request r;
    r.fileName = fixture(QStringLiteral("classlist.xls"));
    r.subject = QStringLiteral("Fizik");
    r.firstRow = firstRow;
    r.lastRow = lastRow;
    r.numberColumn = QStringLiteral("2");
    r.identityColumn = QStringLiteral("3");
    r.firstNameColumn = QStringLiteral("4");
    r.surnameColumn = QStringLiteral("5");
    return r; // class and branch stay at 0: not in the sheet
}

} // namespace

class TestStudentImport : public QObject, ScreenFixture {
    Q_OBJECT

private:

    int count(const QString& where = QStringLiteral("TRUE"))
    {
        QSqlQuery q = sql(QStringLiteral("SELECT COUNT(*) FROM Ogrenci WHERE ") + where);
        return q.next() ? q.value(0).toInt() : -1;
    }
    QVariant field(int number, const QString& name, const QString& subject = QStringLiteral("Matematik"))
    {
        QSqlQuery q(QSqlDatabase::database(dm()->connectionName()));
        q.prepare(QStringLiteral("SELECT %1 FROM Ogrenci WHERE OgrNo = ? AND Ders = ?").arg(name));
        q.addBindValue(number);
        q.addBindValue(subject);
        return q.exec() && q.next() ? q.value(0) : QVariant();
    }
    void addStudent(int number, const QString& subject, const QString& name, const QString& phone)
    {
        DataTable* t = dm()->students;
        QVERIFY(t->append());
        t->setValue(u"OgrNo", number);
        t->setValue(u"Ders", subject);
        t->setValue(u"Ad", name);
        t->setValue(u"Tel1", phone);
        QVERIFY(t->post());
    }

private slots:
    void init()
    {
        QVERIFY(startFixture({QStringLiteral("Matematik"), QStringLiteral("Fizik")}));
    }
    void cleanup() { QVERIFY(finishFixture()); }

    // Rows 2 to 31 under a heading: exactly the 30 students, every field as the cell shows it.
    void thirtyStudentsUnderHeading()
    {
        QList<int> progress;
        const StudentImport::Outcome outcome =
            StudentImport::run(dm()->students, listRequest(QStringLiteral("students.xlsx"), "2", "31"),
                               [&progress](int done, int total) { progress << done << total; });
        QVERIFY(outcome.finished());
        QCOMPARE(outcome.added, 30);
        QCOMPARE(outcome.message, StudentImportTexts::summary(30, 0, 0));
        QCOMPARE(count(QStringLiteral("Ders = 'Matematik'")), 30);
        QCOMPARE(count(QStringLiteral("OgrNo BETWEEN 101 AND 130")), 30);
        QCOMPARE(count(QStringLiteral("Sinif = '9' AND length(TCkimlik) = 11")), 30);
        QCOMPARE(count(QStringLiteral("Sube = 'A'")), 15);
        // Blanks around a name are kept as they stand in the cell.
        QCOMPARE(field(103, QStringLiteral("Ad")).toString(), QStringLiteral("  Ayşe Nur "));
        const SheetResult read = SpreadsheetReader::readSheet(fixture(QStringLiteral("students.xlsx")), 1);
        QCOMPARE(field(130, QStringLiteral("Soyad")).toString(), read.sheet.text(2, 31));
        QCOMPARE(field(130, QStringLiteral("TCkimlik")).toString(), read.sheet.text(6, 31));
        QCOMPARE(progress.mid(progress.size() - 2), (QList<int>{30, 30}));
        QVERIFY(!dm()->students->isEditing());
    }

    // A number the subject already has is updated in place (its other fields kept); the same
    // number under another subject is a student of its own and is left alone.
    void updateInPlace()
    {
        addStudent(101, QStringLiteral("Matematik"), QStringLiteral("Eski"), QStringLiteral("5551112233"));
        addStudent(101, QStringLiteral("Fizik"), QStringLiteral("Başka"), QString());
        const StudentImport::Outcome outcome =
            StudentImport::run(dm()->students, listRequest(QStringLiteral("students.xls"), "2", "4"));
        QVERIFY(outcome.finished());
        QCOMPARE(outcome.updated, 1);
        QCOMPARE(outcome.added, 2);
        QCOMPARE(count(QStringLiteral("OgrNo = 101")), 2);
        const SheetResult read = SpreadsheetReader::readSheet(fixture(QStringLiteral("students.xls")), 1);
        QCOMPARE(field(101, QStringLiteral("Ad")).toString(), read.sheet.text(1, 2));
        QCOMPARE(field(101, QStringLiteral("TCkimlik")).toString(), read.sheet.text(6, 2));
        QCOMPARE(field(101, QStringLiteral("Tel1")).toString(), QStringLiteral("5551112233"));
        QCOMPARE(field(101, QStringLiteral("Ad"), QStringLiteral("Fizik")).toString(),
                 QStringLiteral("Başka"));
        // Importing the same rows again adds nobody.
        const StudentImport::Outcome again =
            StudentImport::run(dm()->students, listRequest(QStringLiteral("students.xls"), "2", "4"));
        QCOMPARE(again.updated, 3);
        QCOMPARE(count(), 4);
    }

    // Blank number cells are passed over, inside the block and past the sheet's end.
    void blankNumbersSkipped_data()
    {
        QTest::addColumn<QString>("lastRow");
        QTest::addColumn<int>("skipped");
        QTest::newRow("the class list") << "35" << 1;
        QTest::newRow("block past the last row") << "60" << 26;
    }
    void blankNumbersSkipped()
    {
        QFETCH(QString, lastRow);
        QFETCH(int, skipped);
        const StudentImport::Outcome outcome =
            StudentImport::run(dm()->students, classListRequest(QStringLiteral("6"), lastRow));
        QVERIFY(outcome.finished());
        QCOMPARE(outcome.added, 29);
        QCOMPARE(outcome.skipped, skipped);
        QCOMPARE(count(QStringLiteral("Ders = 'Fizik'")), 29);
        QCOMPARE(count(QStringLiteral("OgrNo = 120")), 0);              // row 25, number blank
        QCOMPARE(count(QStringLiteral("OgrNo = 121 AND Ad <> ''")), 1); // the row after it
        QCOMPARE(count(QStringLiteral("length(TCkimlik) = 11")), 28);   // row 17 has none
        QCOMPARE(count(QStringLiteral("COALESCE(Sinif, '') = '' AND COALESCE(Sube, '') = ''")),
                 29); // column 0 names no cell
    }

    // A number cell of blanks is skipped; one that is not a whole number stops the transfer at its
    // row with the rows before it kept, and nothing stays open.
    void numberThatIsNotANumber()
    {
        StudentImport::Request request = listRequest(QStringLiteral("students.xlsx"), "2", "6");
        request.sheet = QStringLiteral("2");
        const StudentImport::Outcome outcome = StudentImport::run(dm()->students, request);
        QCOMPARE(outcome.stop, Stop::NumberCell);
        QCOMPARE(outcome.stopRow, 5);
        QCOMPARE(outcome.skipped, 1);
        QCOMPARE(outcome.added, 2);
        QVERIFY(outcome.message.startsWith(StudentImportTexts::notAnInteger(QStringLiteral("20A"))));
        QVERIFY(outcome.message.contains(QStringLiteral("5. satırda")));
        QCOMPARE(count(), 2);
        QCOMPARE(count(QStringLiteral("OgrNo IN (201, 203)")), 2);
        QVERIFY(!dm()->students->isEditing());
    }

    // A row the database refuses: the rows before it stay, the row is dropped, the message says where.
    void rowThatCannotBeWritten()
    {
        for (const QString& statement : TempDatabase::refusingTrigger(
                 dm(), QStringLiteral("Ogrenci"), QStringLiteral("INSERT"), QStringLiteral("NEW.OgrNo = 110"),
                 QStringLiteral("kayıt reddedildi")))
            sql(statement);
        const StudentImport::Outcome outcome =
            StudentImport::run(dm()->students, listRequest(QStringLiteral("students.xlsx"), "2", "31"));
        QCOMPARE(outcome.stop, Stop::WriteFailed);
        QCOMPARE(outcome.stopRow, 11);
        QVERIFY(outcome.message.contains(QStringLiteral("kayıt reddedildi")));
        QVERIFY(outcome.message.contains(QStringLiteral("11. satırda")));
        QCOMPARE(count(), 9);
        QVERIFY(!dm()->students->isEditing());
        QCOMPARE(dm()->students->recordCount(), 9);
    }

    // The checks in their order; whatever stops the transfer, the students' filter is gone first.
    void checks_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("firstRow");
        QTest::addColumn<QString>("lastRow");
        QTest::addColumn<QString>("numberColumn");
        QTest::addColumn<int>("stop");
        QTest::addColumn<QString>("message");
        const QString file = QStringLiteral("students.xlsx");
        QTest::newRow("no file, no subject") << ""
                                             << ""
                                             << "1"
                                             << "2"
                                             << "31"
                                             << "5" << int(Stop::NoFile) << StudentImportTexts::chooseFile();
        QTest::newRow("sheet not a number")
            << file << ""
            << "bir"
            << "2"
            << "31"
            << "5" << int(Stop::Sheet) << StudentImportTexts::notAnInteger(QStringLiteral("bir"));
        QTest::newRow("no such sheet, no subject")
            << file << ""
            << "7"
            << "2"
            << "31"
            << "5" << int(Stop::Unreadable) << SpreadsheetReader::readSheet(fixture(file), 7).error;
        QTest::newRow("no subject") << file << ""
                                    << "1"
                                    << "2"
                                    << "31"
                                    << "5" << int(Stop::NoSubject) << StudentImportTexts::chooseSubject();
        QTest::newRow("no subject, and none is defined (\"-\")")
            << file << "-"
            << "1"
            << "2"
            << "31"
            << "5" << int(Stop::NoSubject) << StudentImportTexts::noSubjectsDefined();
        QTest::newRow("first row not a number")
            << file << "Matematik"
            << "1"
            << "2a"
            << "31"
            << "5" << int(Stop::FirstRow) << StudentImportTexts::notAnInteger(QStringLiteral("2a"));
        QTest::newRow("column not a number")
            << file << "Matematik"
            << "1"
            << "2"
            << "31"
            << "E" << int(Stop::NumberColumn) << StudentImportTexts::notAnInteger(QStringLiteral("E"));
        QTest::newRow("first row 0") << file << "Matematik"
                                     << "1"
                                     << "0"
                                     << "31"
                                     << "5" << int(Stop::FirstRow) << StudentImportTexts::chooseRow();
        QTest::newRow("last row 0") << file << "Matematik"
                                    << "1"
                                    << "2"
                                    << "0"
                                    << "5" << int(Stop::LastRow) << StudentImportTexts::chooseRow();
        QTest::newRow("last above first") << file << "Matematik"
                                          << "1"
                                          << "31"
                                          << "2"
                                          << "5" << int(Stop::None) << StudentImportTexts::summary(0, 0, 0);
    }
    void checks()
    {
        QFETCH(QString, file);
        QFETCH(QString, subject);
        QFETCH(QString, sheet);
        QFETCH(QString, firstRow);
        QFETCH(QString, lastRow);
        QFETCH(QString, numberColumn);
        QFETCH(int, stop);
        QFETCH(QString, message);
        addStudent(7, QStringLiteral("Fizik"), QStringLiteral("Var"), QString());
        addStudent(8, QStringLiteral("Kimya"), QStringLiteral("Var"), QString());
        QVERIFY(dm()->students->filterBy(QStringLiteral("Ders"), QStringLiteral("Fizik")));
        QCOMPARE(dm()->students->recordCount(), 1);

        StudentImport::Request request = listRequest(file, firstRow, lastRow);
        request.fileName = file.isEmpty() ? QString() : fixture(file);
        request.subject = subject == QLatin1String("-") ? QString() : subject;
        request.subjectListEmpty = subject == QLatin1String("-");
        request.sheet = sheet;
        request.numberColumn = numberColumn;
        const StudentImport::Outcome outcome = StudentImport::run(dm()->students, request);
        QCOMPARE(int(outcome.stop), stop);
        QCOMPARE(outcome.message, message);
        QCOMPARE(count(), 2);
        QVERIFY(!dm()->students->isFiltered());
        QCOMPARE(dm()->students->recordCount(), 2);
    }

    // The window: boxes as they start, the chooser, the preview, the marked cells, the summary and
    // closing after the transfer; the marked column is kept for the next window.
    void window()
    {
        int markedColumn = 0; // kept by the students screen between its import windows
        {
            StudentImportDialog window(dm(), *dialogs, markedColumn);
            window.show();
            QCOMPARE(window.objectName(), QStringLiteral("ExcelToOgr"));
            QCOMPARE(window.windowTitle(), StudentImportTexts::title());
            QCOMPARE(child(window, "sheetEdit")->text(), QStringLiteral("1"));
            for (const char* name :
                 {"firstRowEdit", "lastRowEdit", "firstNameColumnEdit", "surnameColumnEdit",
                  "classColumnEdit", "branchColumnEdit", "numberColumnEdit", "identityColumnEdit"})
                QCOMPARE(child(window, name)->text(), QStringLiteral("0"));
            QCOMPARE(window.currentColumn(), 0);

            dialogs->expect(StudentImportTexts::chooseFile());
            child<QPushButton>(window, "transferButton")->click();

            dialogs->expectFile(fixture(QStringLiteral("students.xls")));
            child<QToolButton>(window, "browseButton")->click();
            for (const char* pattern : {"*.xls", "*.xlsx", "*.ods", "*.csv"})
                QVERIFY(dialogs->lastFilter().contains(QLatin1String(pattern)));
            auto* model = child<SheetPreviewGrid>(window, "previewGrid")->previewModel();
            QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Adı"));
            QCOMPARE(model->index(1, 4).data().toString(), QStringLiteral("101"));

            const QList<QPair<const char*, const char*>> boxes{
                {"firstRowEdit", "2"},       {"lastRowEdit", "31"},    {"firstNameColumnEdit", "1"},
                {"surnameColumnEdit", "2"},  {"classColumnEdit", "3"}, {"branchColumnEdit", "4"},
                {"identityColumnEdit", "6"}, {"numberColumnEdit", "5"}};
            for (const auto& [name, value] : boxes) {
                child(window, name)->setFocus();
                QTest::keyClick(child(window, name), Qt::Key_Backspace);
                QTest::keyClicks(child(window, name), QLatin1String(value));
            }
            // The cells the transfer reads: the number column, rows 2 to 31.
            QCOMPARE(window.currentColumn(), 5);
            QVERIFY(model->isMarked(5, 2) && model->isMarked(5, 31));
            QVERIFY(!model->isMarked(5, 1) && !model->isMarked(5, 32) && !model->isMarked(4, 2));
            QVERIFY(model->index(1, 4).data(Qt::BackgroundRole).isValid());
            // Entering a box makes its column the current one.
            child(window, "surnameColumnEdit")->setFocus();
            QFocusEvent focusIn(QEvent::FocusIn);
            QApplication::sendEvent(child(window, "surnameColumnEdit"), &focusIn);
            QCOMPARE(window.currentColumn(), 2);

            dialogs->expect(StudentImportTexts::chooseSubject());
            child<QPushButton>(window, "transferButton")->click();
            child<SubjectBox>(window, "subjectBox")->hidePopup();
            child<SubjectBox>(window, "subjectBox")->setEditText(QStringLiteral("Fizik"));
            dialogs->expect(StudentImportTexts::summary(30, 0, 0));
            child<QPushButton>(window, "transferButton")->click();
            QVERIFY(!window.isVisible());
            QCOMPARE(window.result(), int(QDialog::Accepted));
            QCOMPARE(count(QStringLiteral("Ders = 'Fizik'")), 30);
        }
        // A new window starts with fresh boxes but the same marked column.
        StudentImportDialog again(dm(), *dialogs, markedColumn);
        QCOMPARE(child(again, "numberColumnEdit")->text(), QStringLiteral("0"));
        QCOMPARE(again.currentColumn(), 2);
        child(again, "firstRowEdit")->setText(QStringLiteral("3"));
        child(again, "lastRowEdit")->setText(QStringLiteral("4"));
        QVERIFY(child<SheetPreviewGrid>(again, "previewGrid")->previewModel()->isMarked(2, 3));
        // Çıkış closes without writing.
        child<QPushButton>(again, "exitButton")->click();
        QCOMPARE(again.result(), int(QDialog::Rejected));
    }

    // A bad row number puts the focus on its box; a bad number cell leaves the window open.
    void windowStops()
    {
        int markedColumn = 0;
        StudentImportDialog window(dm(), *dialogs, markedColumn);
        window.show();
        child<SpreadsheetFileBox>(window, "fileBox")->setFileName(fixture(QStringLiteral("students.xlsx")));
        child<SubjectBox>(window, "subjectBox")->setEditText(QStringLiteral("Matematik"));
        child(window, "firstRowEdit")->setText(QStringLiteral("2"));
        child(window, "numberColumnEdit")->setText(QStringLiteral("5"));
        dialogs->expect(StudentImportTexts::chooseRow());
        child<QPushButton>(window, "transferButton")->click();
        QCOMPARE(window.focusWidget(), child(window, "lastRowEdit"));
        QCOMPARE(dialogs->shown().last().icon, Dialogs::Icon::None);

        child(window, "sheetEdit")->setText(QStringLiteral("2"));
        child(window, "lastRowEdit")->setText(QStringLiteral("6"));
        dialogs->expect(QString());
        child<QPushButton>(window, "transferButton")->click();
        QCOMPARE(dialogs->shown().last().icon, Dialogs::Icon::Error);
        QVERIFY(dialogs->shown().last().text.contains(QStringLiteral("'20A'")));
        QVERIFY(window.isVisible());
        QCOMPARE(count(), 2);
    }

    // While the rows are written the buttons are off, the bar shows and neither Çıkış nor the close
    // box closes the window; it closes, accepted, when the transfer ends.
    void windowBusy()
    {
        int markedColumn = 0;
        StudentImportDialog window(dm(), *dialogs, markedColumn);
        window.show();
        child<SpreadsheetFileBox>(window, "fileBox")->setFileName(fixture(QStringLiteral("students.xls")));
        child<SubjectBox>(window, "subjectBox")->setEditText(QStringLiteral("Fizik"));
        const QList<QPair<const char*, const char*>> boxes{
            {"firstRowEdit", "2"},      {"lastRowEdit", "31"},      {"firstNameColumnEdit", "1"},
            {"surnameColumnEdit", "2"}, {"classColumnEdit", "3"},   {"branchColumnEdit", "4"},
            {"numberColumnEdit", "5"},  {"identityColumnEdit", "6"}};
        for (const auto& [name, value] : boxes)
            child(window, name)->setText(QLatin1String(value));
        auto* transfer = child<QPushButton>(window, "transferButton");
        auto* exit = child<QPushButton>(window, "exitButton");
        auto* bar = child<QProgressBar>(window, "progressBar");
        bool duringTransfer = false;
        QTimer::singleShot(0, &window, [&] {
            duringTransfer = !transfer->isEnabled() && !exit->isEnabled() && bar->isVisible();
            static_cast<QDialog&>(window).reject(); // the close box
            duringTransfer = duringTransfer && window.isVisible();
        });
        dialogs->expect(StudentImportTexts::summary(30, 0, 0));
        transfer->click();
        QVERIFY(duringTransfer);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(transfer->isEnabled() && exit->isEnabled() && !bar->isVisibleTo(&window));
        QCOMPARE(count(), 30);
    }
};

QTEST_MAIN(TestStudentImport)
#include "tst_studentimport.moc"
