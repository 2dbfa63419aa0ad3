// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The exam import on real spreadsheet files made by LibreOffice and a real database: the transfer
// rules, the overwrite question, the checks in their order, bad files, a row that cannot be
// written, and the window driven through the scripted dialogs.
#include "ScreenFixture.h"
#include "widgets/SheetPreviewGrid.h"
#include "widgets/SpreadsheetFileBox.h"
#include "widgets/SubjectBox.h"
#include "screens/exams/ExamDefinitionsScreen.h"
#include "logic/exams/ExamImport.h"
#include "screens/exams/ExamImportDialog.h"
#include "logic/exams/ExamImportTexts.h"
#include "formats/SheetPreviewModel.h"
#include "formats/SpreadsheetReader.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using Button = Dialogs::Button;

namespace {

QString fixture(const QString& name)
{
    return QStringLiteral(VELMORA_SPREADSHEET_FIXTURES "/") + name;
}

// The answer keys of formats.xlsx, sheet "Cevaplar": a heading in row 1, ten keys of 20 answers in
// rows 2 to 11 (codes 101 to 110, row 8 repeating code 103 of row 4, whose fifth and sixth answers
// are "b" and " C "), a key of 50 answers in row 12 (code 201) and, in row 13, code 202 whose
// first answer cell is empty.
ExamImport::Request keysRequest(int firstRow, int lastRow)
{
    ExamImport::Request r;
    r.fileName = fixture(QStringLiteral("formats.xlsx"));
    r.sheet = QStringLiteral("2");
    r.subject = QStringLiteral("Matematik");
    r.firstRow = firstRow;
    r.lastRow = lastRow;
    return r;
}

} // namespace

class TestExamImport : public QObject, ScreenFixture {
    Q_OBJECT

private:
    QStringList asked; // codes the overwrite question was asked for

    int count(const QString& where = QStringLiteral("TRUE"))
    {
        QSqlQuery q = sql(QStringLiteral("SELECT COUNT(*) FROM SnvTanim WHERE ") + where);
        return q.next() ? q.value(0).toInt() : -1;
    }
    QVariant field(const QString& code, const QString& name,
                   const QString& subject = QStringLiteral("Matematik"))
    {
        QSqlQuery q(QSqlDatabase::database(dm()->connectionName()));
        q.prepare(QStringLiteral("SELECT %1 FROM SnvTanim WHERE SinavKd = ? AND Ders = ?").arg(name));
        q.addBindValue(code);
        q.addBindValue(subject);
        return q.exec() && q.next() ? q.value(0) : QVariant();
    }
    ExamImport::Outcome run(const ExamImport::Request& request, bool answer)
    {
        return ExamImport::run(dm()->exams, request, [this, answer](const QString& code) {
            asked << code;
            return answer;
        });
    }

private slots:
    void init()
    {
        QVERIFY(startFixture({QStringLiteral("Matematik"), QStringLiteral("Fizik")}));
        asked.clear();
    }
    void cleanup() { QVERIFY(finishFixture()); }

    // Rows 2 to 11 under the heading: ten rows, nine exams, because row 8 repeats the code of row 4
    // and asks before overwriting the exam that row 4 has just made.
    void tenRowsUnderHeading_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<QString>("description103");
        QTest::newRow("repeated code refused") << false << "Matematik Deneme 3";
        QTest::newRow("repeated code overwritten") << true << "Matematik Deneme 7";
    }
    void tenRowsUnderHeading()
    {
        QFETCH(bool, overwrite);
        QFETCH(QString, description103);
        QList<int> progress;
        const ExamImport::Outcome outcome = ExamImport::run(
            dm()->exams, keysRequest(2, 11),
            [this, overwrite](const QString& code) {
                asked << code;
                return overwrite;
            },
            [&progress](int done, int total) { progress << done << total; });
        QVERIFY(outcome.finished());
        QCOMPARE(asked, QStringList{QStringLiteral("103")});
        QCOMPARE(count(), 9);
        QCOMPARE(count(QStringLiteral("Ders = 'Matematik' AND DY = 0 AND MaxPuan = 100 AND SinavTar = '%1'")
                           .arg(QDate::currentDate().toString(Qt::ISODate))),
                 9);
        QCOMPARE(count(QStringLiteral("length(CevapA) = 20")), 9);
        QCOMPARE(field(QStringLiteral("103"), QStringLiteral("SinavAdi")).toString(), description103);
        QCOMPARE(outcome.created, 9);
        QCOMPARE(outcome.overwritten, overwrite ? 1 : 0);
        QCOMPARE(outcome.passedOver, overwrite ? 0 : 1);
        QCOMPARE(progress.mid(progress.size() - 2), (QList<int>{10, 10}));
        QVERIFY(!dm()->exams->isEditing());
    }

    // A lower-case b stays lower-case, " C " adds a plain C; the key of 50 answers is taken whole.
    void keyCells()
    {
        QVERIFY(run(keysRequest(4, 4), true).finished());
        const QString key = field(QStringLiteral("103"), QStringLiteral("CevapA")).toString();
        QCOMPARE(key.size(), 20);
        QCOMPARE(key.mid(4, 2), QStringLiteral("bC"));
        QVERIFY(key.count(QLatin1Char('b')) == 1);

        QVERIFY(run(keysRequest(12, 13), true).finished());
        QCOMPARE(field(QStringLiteral("201"), QStringLiteral("CevapA")).toString().size(), 50);
        QCOMPARE(field(QStringLiteral("201"), QStringLiteral("SinavAdi")).toString(),
                 QStringLiteral("Fen 50 Soru"));
        // The key ends at the first empty answer cell, here the first one.
        QCOMPARE(field(QStringLiteral("202"), QStringLiteral("CevapA")).toString(), QString());
        QCOMPARE(count(QStringLiteral("SinavKd = '202'")), 1);
    }

    // Importing again: each row asks; Yes replaces the key (not lengthened) and puts the rule,
    // the highest score and the date back, while the other booklets' keys stay.
    void importTwice()
    {
        QVERIFY(run(keysRequest(2, 3), true).finished());
        DataTable* exams = dm()->exams;
        QVERIFY(exams->locate(QStringLiteral("Ders;SinavKd"),
                              {QStringLiteral("Matematik"), QStringLiteral("101")}));
        const QString key = exams->text(u"CevapA");
        QVERIFY(exams->edit());
        exams->setValue(u"CevapA", QString(key + QStringLiteral("ABCDE")));
        exams->setValue(u"CevapB", QStringLiteral("DCBA"));
        exams->setValue(u"DY", 4);
        exams->setValue(u"MaxPuan", 50);
        exams->setValue(u"SinavTar", QDate(2020, 1, 1));
        QVERIFY(exams->post());

        asked.clear();
        const ExamImport::Outcome outcome = run(keysRequest(2, 3), true);
        QCOMPARE(asked, (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
        QCOMPARE(outcome.overwritten, 2);
        QCOMPARE(count(), 2);
        QCOMPARE(field(QStringLiteral("101"), QStringLiteral("CevapA")).toString(), key);
        QCOMPARE(field(QStringLiteral("101"), QStringLiteral("CevapB")).toString(), QStringLiteral("DCBA"));
        QCOMPARE(field(QStringLiteral("101"), QStringLiteral("DY")).toInt(), 0);
        QCOMPARE(field(QStringLiteral("101"), QStringLiteral("MaxPuan")).toDouble(), 100.0);
        QCOMPARE(field(QStringLiteral("101"), QStringLiteral("SinavTar")).toString(),
                 QDate::currentDate().toString(Qt::ISODate));
    }

    // The existence test sees every exam, although the list shows another subject's; the list's
    // filter is back afterwards.
    void existingExamUnderAnotherFilter()
    {
        QVERIFY(run(keysRequest(2, 2), true).finished());
        DataTable* exams = dm()->exams;
        QVERIFY(exams->filterBy(QStringLiteral("Ders"), QStringLiteral("Fizik")));
        QCOMPARE(exams->recordCount(), 0);
        asked.clear();
        const ExamImport::Outcome outcome = run(keysRequest(2, 3), false);
        QCOMPARE(asked, QStringList{QStringLiteral("101")});
        QCOMPARE(outcome.passedOver, 1);
        QCOMPARE(outcome.created, 1);
        QCOMPARE(count(), 2);
        QVERIFY(exams->isFiltered());
        QCOMPARE(exams->filter().first().value.toString(), QStringLiteral("Fizik"));
        QCOMPARE(exams->recordCount(), 0);
        // The same code under another subject is another exam.
        ExamImport::Request physics = keysRequest(2, 2);
        physics.subject = QStringLiteral("Fizik");
        asked.clear();
        QVERIFY(run(physics, true).finished());
        QVERIFY(asked.isEmpty());
        QCOMPARE(exams->recordCount(), 1);
    }

    // The checks before anything is read, in their order; a last row above the first reads nothing.
    void checks_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("lastRow");
        QTest::addColumn<int>("stop");
        QTest::addColumn<QString>("message");
        const QString file = fixture(QStringLiteral("formats.xlsx"));
        using S = ExamImport::Stop;
        QTest::newRow("no file, no subject")
            << ""
            << "" << 0 << 0 << int(S::NoFile) << ExamImportTexts::chooseFile();
        QTest::newRow("no subject") << file << "" << 0 << 0 << int(S::NoSubject)
                                    << ExamImportTexts::chooseSubject();
        QTest::newRow("first row 0") << file << "Matematik" << 0 << 5 << int(S::FirstRow)
                                     << ExamImportTexts::chooseRow();
        QTest::newRow("first row negative")
            << file << "Matematik" << -3 << 5 << int(S::FirstRow) << ExamImportTexts::chooseRow();
        QTest::newRow("last row 0") << file << "Matematik" << 2 << 0 << int(S::LastRow)
                                    << ExamImportTexts::chooseRow();
        QTest::newRow("last above first") << file << "Matematik" << 5 << 2 << int(S::None) << QString();
    }
    void checks()
    {
        QFETCH(QString, file);
        QFETCH(QString, subject);
        QFETCH(int, firstRow);
        QFETCH(int, lastRow);
        QFETCH(int, stop);
        QFETCH(QString, message);
        ExamImport::Request request = keysRequest(firstRow, lastRow);
        request.fileName = file;
        request.subject = subject;
        const ExamImport::Outcome outcome = run(request, true);
        QCOMPARE(int(outcome.stop), stop);
        QCOMPARE(outcome.message, message);
        QCOMPARE(count(), 0);
    }

    // Files that cannot be read, a sheet that is not there: the reader's own text, nothing written.
    void badFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("sheet");
        for (const char* name : {"not-a-spreadsheet.xlsx", "notes.xls", "picture.xls", "truncated.xlsx",
                                 "truncated.xls", "damaged.xlsx", "damaged.ods", "password.xls",
                                 "password.ods", "bomb.xlsx", "entities.xlsx", "missing.xlsx"})
            QTest::newRow(name) << fixture(QLatin1String(name)) << "1";
        QTest::newRow("no such sheet") << fixture(QStringLiteral("formats.xlsx")) << "9";
    }
    void badFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, sheet);
        ExamImport::Request request = keysRequest(2, 11);
        request.fileName = file;
        request.sheet = sheet;
        const ExamImport::Outcome outcome = run(request, true);
        QCOMPARE(outcome.stop, ExamImport::Stop::Unreadable);
        QCOMPARE(outcome.message, SpreadsheetReader::readSheet(file, sheet.toInt()).error);
        QVERIFY(!outcome.message.isEmpty());
        QCOMPARE(count(), 0);
    }

    void sheetNotANumber()
    {
        ExamImport::Request request = keysRequest(2, 11);
        request.sheet = QStringLiteral("iki");
        const ExamImport::Outcome outcome = run(request, true);
        QCOMPARE(outcome.stop, ExamImport::Stop::SheetNumber);
        QCOMPARE(outcome.message, ExamImportTexts::notAnInteger(QStringLiteral("iki")));
        QCOMPARE(count(), 0);
    }

    // A row the database refuses stops the transfer there: the rows before it stay, the refused
    // row is not left open in the shared table, and the message names the row.
    void rowThatCannotBeWritten()
    {
        for (const QString& statement : TempDatabase::refusingTrigger(
                 dm(), QStringLiteral("SnvTanim"), QStringLiteral("INSERT"),
                 QStringLiteral("NEW.SinavKd = '105'"), QStringLiteral("kayıt reddedildi")))
            sql(statement);
        const ExamImport::Outcome outcome = run(keysRequest(2, 11), true);
        QCOMPARE(outcome.stop, ExamImport::Stop::WriteFailed);
        QCOMPARE(outcome.stopRow, 6);
        QVERIFY(outcome.message.contains(QStringLiteral("kayıt reddedildi")));
        QVERIFY(outcome.message.contains(QStringLiteral("6. satırda")));
        QCOMPARE(count(), 4);
        QCOMPARE(outcome.created, 4);
        QVERIFY(!dm()->exams->isEditing());
        QCOMPARE(dm()->exams->recordCount(), 4);
    }

    void previewModel()
    {
        SheetPreviewModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 999);
        QCOMPARE(model.columnCount(), 31);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("1"));
        QCOMPARE(model.headerData(998, Qt::Vertical).toString(), QStringLiteral("999"));
        const SheetResult read = SpreadsheetReader::readSheet(fixture(QStringLiteral("formats.xlsx")), 2);
        QVERIFY(read.ok());
        model.setSheet(read.sheet);
        // Column c, row r of the sheet under header c and beside header r; cells as displayed.
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Kod"));
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("101"));
        QCOMPARE(model.index(3, 7).data().toString(), QStringLiteral(" C "));
        QCOMPARE(model.index(11, 30).data().toString(), read.sheet.text(31, 12)); // answer 29 of code 201
        QVERIFY(!model.index(11, 30).data().toString().isEmpty());
        model.setMarked(5, 2, 4);
        QVERIFY(model.index(1, 4).data(Qt::BackgroundRole).isValid());
        QVERIFY(model.index(3, 4).data(Qt::BackgroundRole).isValid());
        QVERIFY(!model.index(4, 4).data(Qt::BackgroundRole).isValid());
        QVERIFY(!model.index(1, 5).data(Qt::BackgroundRole).isValid());
    }

    // The window: its boxes as they start, the chooser, the preview, a check that puts the focus
    // on its box, the question through the dialogs service, and closing after the transfer.
    void window()
    {
        ExamImportDialog window(dm(), *dialogs);
        window.show();
        QCOMPARE(window.objectName(), QStringLiteral("ExcelToSnv"));
        QCOMPARE(window.windowTitle(), ExamImportTexts::title());
        QCOMPARE(child<QLineEdit>(window, "sheetEdit")->text(), QStringLiteral("1"));
        QCOMPARE(child<QSpinBox>(window, "codeColumnBox")->value(), 1);
        QCOMPARE(child<QSpinBox>(window, "descriptionColumnBox")->value(), 2);
        QCOMPARE(child<QSpinBox>(window, "firstAnswerColumnBox")->value(), 3);
        QCOMPARE(child<QSpinBox>(window, "firstRowBox")->value(), 0);
        QCOMPARE(child<QSpinBox>(window, "lastRowBox")->value(), 0);

        dialogs->expect(ExamImportTexts::chooseFile());
        child<QPushButton>(window, "startButton")->click();

        child<QLineEdit>(window, "sheetEdit")->setText(QStringLiteral("2"));
        dialogs->expectFile(fixture(QStringLiteral("formats.xlsx")));
        child<QToolButton>(window, "browseButton")->click();
        for (const char* pattern : {"*.xls", "*.xlsx", "*.ods", "*.csv"})
            QVERIFY(dialogs->lastFilter().contains(QLatin1String(pattern)));
        auto* grid = child<SheetPreviewGrid>(window, "previewGrid");
        QCOMPARE(grid->model()->index(1, 0).data().toString(), QStringLiteral("101"));

        dialogs->expect(ExamImportTexts::chooseSubject());
        child<QPushButton>(window, "startButton")->click();
        child<SubjectBox>(window, "subjectBox")->hidePopup();
        child<SubjectBox>(window, "subjectBox")->setEditText(QStringLiteral("matematik"));
        dialogs->expect(ExamImportTexts::chooseRow());
        child<QPushButton>(window, "startButton")->click();
        QCOMPARE(window.focusWidget(), child<QSpinBox>(window, "firstRowBox"));
        child<QSpinBox>(window, "firstRowBox")->setValue(2);
        dialogs->expect(ExamImportTexts::chooseRow());
        child<QPushButton>(window, "startButton")->click();
        QCOMPARE(window.focusWidget(), child<QSpinBox>(window, "lastRowBox"));
        QVERIFY(window.isVisible());

        child<QSpinBox>(window, "lastRowBox")->setValue(11);
        dialogs->expect(ExamImportTexts::confirmOverwrite(QStringLiteral("103")), Button::No);
        child<QPushButton>(window, "startButton")->click();
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(count(QStringLiteral("Ders = 'Matematik'")), 9); // the list's spelling of the subject
    }

    // A last row above the first: nothing is written and the window closes without a word.
    void windowEmptyBlock()
    {
        ExamImportDialog window(dm(), *dialogs);
        window.show();
        child<SpreadsheetFileBox>(window, "fileBox")->setFileName(fixture(QStringLiteral("formats.xlsx")));
        child<SubjectBox>(window, "subjectBox")->setEditText(QStringLiteral("Fizik"));
        child<QSpinBox>(window, "firstRowBox")->setValue(5);
        child<QSpinBox>(window, "lastRowBox")->setValue(2);
        child<QPushButton>(window, "startButton")->click();
        QVERIFY(!window.isVisible());
        QCOMPARE(count(), 0);
    }

    // The exam screen's button opens the window, modal.
    void openedFromExamScreen()
    {
        ExamDefinitionsScreen screen(dm(), *dialogs);
        screen.show();
        auto* button = child<QToolButton>(screen, "importButton");
        QVERIFY(button->isEnabled());
        bool opened = false;
        QTimer::singleShot(0, this, [&opened] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QLatin1String("ExcelToSnv") && w->isVisible()) {
                    opened = static_cast<QDialog*>(w)->isModal();
                    static_cast<QDialog*>(w)->reject();
                }
            }
        });
        button->click();
        QVERIFY(opened);
    }
};

QTEST_MAIN(TestExamImport)
#include "tst_examimport.moc"
