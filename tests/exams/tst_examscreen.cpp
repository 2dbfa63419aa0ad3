// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The exam definitions screen driven as a user would, on a real database, through the scripted
// dialogs: the save rules, view-or-change, delete, the subject filter, typing and the subjects window.
#include "ScreenFixture.h"
#include "widgets/DataGrid.h"
#include "widgets/DataNavigator.h"
#include "widgets/FieldBinding.h"
#include "widgets/SubjectBox.h"
#include "screens/exams/ExamDefinitionsScreen.h"
#include "screens/exams/ExamTexts.h"
#include "screens/exams/SubjectsDialog.h"

#include <QCompleter>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

using Button = Dialogs::Button;

// Drives the exam definitions screen and the subjects window through their widgets and checks the
// result with SQL on the stored rows. A test seeds rows through the module's tables, builds a
// screen on dm(), clicks or types, then compares both the widgets and the database. Dialog answers
// are scripted beforehand with dialogs->expect(), so the expectation has to stand before the click
// that raises the dialog. Slots ending in _data supply the rows for the slot of the same name.
// QObject must stay the first base class, because moc requires it.
class TestExamScreen : public QObject, ScreenFixture {
    Q_OBJECT

private:

    // Replaces the content by key events, so validators see each character, which setText would
    // bypass. The explicit Delete matters for empty text: keyClicks then sends nothing, and a
    // default such as 100 would otherwise stay in the box.
    static void typeInto(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Seeds an exam through the module's own table, past the screen and its save rules. It sets no
    // highest score and no wrong-answer rule. The tests call it before they build the screen that
    // has to list the row. A failing QVERIFY by default leaves only this helper, so the calling
    // test runs on, already marked as failed.
    void addExam(const QString& subject, const QString& code)
    {
        DataTable* t = dm()->exams;
        QVERIFY(t->append());
        t->setValue(u"Ders", subject);
        t->setValue(u"SinavKd", code);
        t->setValue(u"CevapA", QStringLiteral("ABCDE"));
        QVERIFY(t->post());
    }
    // Seeds one result row. Results are tied to an exam only by the pair of subject and code, so a
    // row may name an exam that does not exist, as the delete test does with Matematik K2.
    void addResult(const QString& subject, const QString& code, int number)
    {
        DataTable* t = dm()->results;
        QVERIFY(t->append());
        t->setValue(u"Ders", subject);
        t->setValue(u"SinavKd", code);
        t->setValue(u"OgrNo", number);
        QVERIFY(t->post());
    }
    // Fills the four fields the save rules look at. The subject is set as text rather than typed,
    // since names such as FİZİK hold letters that QTest cannot type. Empty arguments clear the
    // box, including a default put there by the new-exam button.
    void fillEditPage(ExamDefinitionsScreen& screen, const QString& subject, const QString& code,
                      const QString& key, const QString& maxScore)
    {
        child<SubjectBox>(screen, "examSubjectBox")->setEditText(subject);
        typeInto(child(screen, "codeEdit"), code);
        typeInto(child(screen, "keyEditA"), key);
        typeInto(child(screen, "maxScoreEdit"), maxScore);
    }

private slots:
    // Qt Test runs this before each test function and again before each data row, so rows do not
    // see each other's exams. The two subjects get REF 1 and 2 in this order, and the tests of the
    // subjects window rely on that numbering.
    void init()
    {
        QVERIFY(startFixture({QStringLiteral("Matematik"), QStringLiteral("Fizik")}));
    }
    void cleanup() { QVERIFY(finishFixture()); }

    // A row with a message is a refused save and leaves the one seeded exam; a row with an empty
    // message is stored and leaves two. Each refused row breaks a single rule, so the message
    // cannot come from another one. storedMax is not read for refused rows.
    void saveRules_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("maxScore");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("exams");        // rows after the attempt (one exists before)
        QTest::addColumn<double>("storedMax"); // of the new row when it was stored
        const int plain = int(Dialogs::Icon::None);
        const int question = int(Dialogs::Icon::Question);
        QTest::newRow("no subject") << ""
                                    << "K2"
                                    << "AB"
                                    << "" << ExamTexts::chooseSubject() << plain << 1 << 0.0;
        // MAT begins Matematik but is no subject itself: saving wants a whole name from the list
        // and does not complete a beginning.
        QTest::newRow("subject not in the list") << "MAT"
                                                 << "K2"
                                                 << "AB"
                                                 << "" << ExamTexts::chooseSubject() << plain << 1 << 0.0;
        // The one refusal here that shows the question icon; the other messages come without an
        // icon.
        QTest::newRow("no code") << "Matematik"
                                 << ""
                                 << "AB"
                                 << "" << ExamTexts::enterCode() << question << 1 << 0.0;
        QTest::newRow("no key A") << "Matematik"
                                  << "K2"
                                  << ""
                                  << "" << ExamTexts::enterKey() << plain << 1 << 0.0;
        QTest::newRow("duplicate code, same subject")
            << "Matematik"
            << "K1"
            << "AB"
            << "" << ExamTexts::duplicateExam("Matematik", "K1") << plain << 1 << 0.0;
        // A code has to be unique only within its subject: Matematik K1 exists, yet Fizik K1 is
        // stored.
        QTest::newRow("same code, other subject") << "Fizik"
                                                  << "K1"
                                                  << "AB"
                                                  << "50"
                                                  << "" << plain << 2 << 50.0;
        // Zero and an empty box both end up as 100, while a negative number passes through
        // unchanged, so the default replaces only "no score" and not every odd value.
        QTest::newRow("highest score 0") << "Matematik"
                                         << "K2"
                                         << "AB"
                                         << "0"
                                         << "" << plain << 2 << 100.0;
        QTest::newRow("highest score empty") << "Matematik"
                                             << "K2"
                                             << "AB"
                                             << ""
                                             << "" << plain << 2 << 100.0;
        QTest::newRow("negative kept") << "Matematik"
                                       << "K2"
                                       << "AB"
                                       << "-5"
                                       << "" << plain << 2 << -5.0;
        // The comma is the decimal sign in the box: "80,5" has to arrive in the database as the
        // number 80.5.
        QTest::newRow("decimal comma") << "Matematik"
                                       << "K2"
                                       << "AB"
                                       << "80,5"
                                       << "" << plain << 2 << 80.5;
    }
    // Runs one attempt to save a new exam beside the seeded Matematik K1. The message column
    // decides which half of the checks applies.
    void saveRules()
    {
        QFETCH(QString, subject);
        QFETCH(QString, code);
        QFETCH(QString, key);
        QFETCH(QString, maxScore);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(int, exams);
        QFETCH(double, storedMax);
        addExam(QStringLiteral("Matematik"), QStringLiteral("K1"));
        ExamDefinitionsScreen screen(dm(), *dialogs);
        screen.show();
        click(screen, "newExamButton");
        QVERIFY(screen.editPageShown());
        // The new-exam button fills in these defaults. They are checked before fillEditPage
        // overwrites the highest score; the 4 is left alone and shows up again in the stored row
        // below.
        QCOMPARE(child(screen, "wrongRuleEdit")->text(), QStringLiteral("4"));
        QCOMPARE(child(screen, "maxScoreEdit")->text(), QStringLiteral("100"));
        fillEditPage(screen, subject, code, key, maxScore);
        // The answer is scripted only for rows that should be refused, and before the click,
        // because the dialog is answered while the click is still being handled.
        if (!message.isEmpty())
            dialogs->expect(message);
        click(screen, "saveButton");
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvTanim")).toInt(), exams);
        if (!message.isEmpty()) {
            QCOMPARE(int(dialogs->shown().last().icon), icon);
            QVERIFY(screen.editPageShown());
            // A refusal must leave the typed row open in Insert, so the user can correct it.
            // Cancelling afterwards drops it, and the screen is back to the single seeded exam.
            QCOMPARE(screen.table()->state(), Dataset::State::Insert);
            click(screen, "cancelButton");
            QCOMPARE(screen.table()->recordCount(), 1);
        } else {
            QVERIFY(!screen.editPageShown());
            // The highest REF comes first, so the value read is that of the row just stored and
            // not of the seeded one.
            QCOMPARE(stored(QStringLiteral("SELECT MaxPuan FROM SnvTanim ORDER BY REF DESC")).toDouble(),
                     storedMax);
            QCOMPARE(stored(QStringLiteral("SELECT DY FROM SnvTanim ORDER BY REF DESC")).toInt(), 4);
        }
    }

    // The typed FİZİK matches the list's Fizik under Turkish case rules, where İ pairs with i, and
    // the list's spelling is what gets stored. Otherwise one subject could appear under two
    // spellings, and comparisons by subject name would miss rows.
    void subjectIsStoredInTheListsSpellingAndNumbersShowWithAComma()
    {
        ExamDefinitionsScreen screen(dm(), *dialogs);
        screen.show();
        click(screen, "newExamButton");
        fillEditPage(screen, QStringLiteral("FİZİK"), QStringLiteral("F1"), QStringLiteral("AB"),
                     QStringLiteral("80,5"));
        click(screen, "saveButton");
        QVERIFY(!screen.editPageShown());
        QCOMPARE(stored(QStringLiteral("SELECT Ders FROM SnvTanim")).toString(), QStringLiteral("Fizik"));
        // Reloads the rows, so the box shows the number as it came back from the database and not
        // the text typed a moment ago.
        QVERIFY(screen.table()->refresh());
        click(screen, "viewExamButton");
        QCOMPARE(child(screen, "maxScoreEdit")->text(), QStringLiteral("80,5"));
        click(screen, "cancelButton");
    }

    void subjectBoxMatchesTypedBeginningsByTurkishCase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("fi finds FİZİK") << "fi" << QStringList{"Fizik", "FİZİK"};
        QTest::newRow("kı finds KIMYA") << "kı" << QStringList{"KIMYA"};
        QTest::newRow("ki is not KI") << "ki" << QStringList{};
        QTest::newRow("i finds İ and i") << "i" << QStringList{"İNGİLİZCE", "ilkokul"};
        QTest::newRow("I finds ı") << "I" << QStringList{"ırmak"};
        QTest::newRow("ç is not c") << "ç" << QStringList{"Çağdaş"};
        QTest::newRow("upper typed") << "ÇAĞ" << QStringList{"Çağdaş"};
    }
    // Checks the same match three ways: asked directly, through the completer while typing, and by
    // what Enter picks.
    void subjectBoxMatchesTypedBeginningsByTurkishCase()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, offered);
        for (const char* name : {"FİZİK", "KIMYA", "İNGİLİZCE", "ilkokul", "ırmak", "Çağdaş", "Coğrafya"}) {
            dm()->subjects->append();
            dm()->subjects->setValue(u"DersAdi", QString::fromUtf8(name));
            QVERIFY(dm()->subjects->post());
        }
        SubjectBox box(dm()->subjects);
        box.show();
        QCOMPARE(box.namesBeginningWith(typed), offered);
        // Typing offers exactly those; Enter takes the first. (QTest types Latin-1 only.)
        for (const QChar c : typed) {
            // The event carries the character as its text and no real key code, which lets ı and ç
            // reach the line edit like any typed letter.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box.lineEdit(), &press);
        }
        QCOMPARE(box.lineEdit()->text(), typed);
        // Counts the completer's source model, not its filtered completion model: the box itself
        // has to narrow the list by Turkish case, and the completer must not hold the full list.
        QCOMPARE(box.completer()->model()->rowCount(), offered.size());
        QTest::keyClick(box.lineEdit(), Qt::Key_Return);
        // With "i", Enter yields İNGİLİZCE, the first offer. With "ki" nothing is offered, and the
        // typed text stays as the value.
        QCOMPARE(box.value(), offered.isEmpty() ? typed : offered.first());
    }

    // Any move away from an open row would post it, so the save rules must stand in that path too
    // and not only behind the save button. The exam here has a subject and a code but no key A,
    // which makes the key rule the one that answers.
    void aHalfFilledExamNeverReachesTheTableByAMove()
    {
        addExam(QStringLiteral("Matematik"), QStringLiteral("K1"));
        ExamDefinitionsScreen screen(dm(), *dialogs);
        screen.show();
        click(screen, "newExamButton");
        fillEditPage(screen, QStringLiteral("Fizik"), QStringLiteral("F1"), QString(), QString());
        // Another window filters the module's exams table meanwhile: the screen's rows are its
        // own, so the row being typed stays open as it was.
        QVERIFY(dm()->exams->filterBy(QStringLiteral("Ders"), QStringLiteral("Matematik")));
        QCOMPARE(screen.table()->state(), Dataset::State::Insert);
        // A move of the screen's own rows (its grid, its navigator) meets the rules: they stop the
        // row, the filter is refused and what was typed stays open.
        dialogs->expect(ExamTexts::enterKey());
        // The refused filter returns false. The count of 1 below is the seeded Matematik K1, which
        // shows that the half-filled F1 was not written.
        QVERIFY(!screen.table()->filterBy(QStringLiteral("Ders"), QStringLiteral("Matematik")));
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvTanim")).toInt(), 1);
        QCOMPARE(screen.table()->state(), Dataset::State::Insert);
        QCOMPARE(child(screen, "codeEdit")->text(), QStringLiteral("F1"));
        // Closing the screen goes through the same rules: it stays open.
        dialogs->expect(ExamTexts::enterKey());
        QVERIFY(!screen.close());
        QVERIFY(screen.isVisible());
        // Once the rules hold, the move saves the exam as "Kaydet" would.
        typeInto(child(screen, "keyEditA"), QStringLiteral("ABCD"));
        // The same kind of call that was refused above now succeeds. The highest score was left
        // empty and is stored as 100, just as with the save button, and the filter leaves F1 as
        // the only row.
        QVERIFY(screen.table()->filterBy(QStringLiteral("Ders"), QStringLiteral("Fizik")));
        QCOMPARE(stored(QStringLiteral("SELECT MaxPuan FROM SnvTanim WHERE SinavKd = 'F1'")).toDouble(),
                 100.0);
        QVERIFY(!screen.editPageShown());
        QCOMPARE(screen.table()->recordCount(), 1);
        // An unchanged open row is simply dropped on closing.
        click(screen, "viewExamButton");
        QVERIFY(screen.close());
        QCOMPARE(screen.table()->state(), Dataset::State::Browse);
    }
    // The duplicate check stops a new exam, as saveRules shows, but not a change to an existing
    // one: K2 is renamed to K1 without any dialog, and both rows are then stored under K1.
    void changedRowMayKeepADuplicateCode()
    {
        addExam(QStringLiteral("Matematik"), QStringLiteral("K1"));
        addExam(QStringLiteral("Matematik"), QStringLiteral("K2"));
        ExamDefinitionsScreen screen(dm(), *dialogs);
        // The view button opens the current row, so K2 has to be made current first.
        QVERIFY(screen.table()->locate(QStringLiteral("SinavKd"), {QStringLiteral("K2")}));
        click(screen, "viewExamButton");
        QCOMPARE(child(screen, "codeEdit")->text(), QStringLiteral("K2"));
        typeInto(child(screen, "codeEdit"), QStringLiteral("K1"));
        click(screen, "saveButton");
        QVERIFY(!screen.editPageShown());
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvTanim WHERE SinavKd = 'K1'")).toInt(), 2);
    }

    // The list can be empty because there are no exams or because the filter hides them; both
    // cases must behave alike.
    void viewOnAnEmptyListStartsARowWithoutDefaults_data()
    {
        QTest::addColumn<bool>("filtered");
        QTest::newRow("empty table") << false;
        QTest::newRow("filter hides every row") << true;
    }
    // With no row to show, the view button opens a new one, but unlike the new-exam button it
    // fills in no defaults. On saving, the empty highest score still becomes 100, whereas the
    // empty wrong-answer rule stays NULL.
    void viewOnAnEmptyListStartsARowWithoutDefaults()
    {
        QFETCH(bool, filtered);
        if (filtered)
            addExam(QStringLiteral("Matematik"), QStringLiteral("K1"));
        ExamDefinitionsScreen screen(dm(), *dialogs);
        if (filtered) {
            // The box is given the same name as the filter that is then called directly, so the
            // two agree as they would after a user's choice.
            child<SubjectBox>(screen, "subjectFilterBox")->setEditText(QStringLiteral("Fizik"));
            screen.filterBySubject(QStringLiteral("Fizik"));
        }
        QCOMPARE(screen.table()->recordCount(), 0);
        click(screen, "viewExamButton");
        QCOMPARE(screen.table()->state(), Dataset::State::Insert);
        QVERIFY(child(screen, "maxScoreEdit")->text().isEmpty());
        QVERIFY(child(screen, "wrongRuleEdit")->text().isEmpty());
        fillEditPage(screen, QStringLiteral("Fizik"), QStringLiteral("F1"), QStringLiteral("ABCD"),
                     QString());
        click(screen, "saveButton");
        QCOMPARE(stored(QStringLiteral("SELECT MaxPuan FROM SnvTanim WHERE SinavKd = 'F1'")).toDouble(),
                 100.0);
        QVERIFY(stored(QStringLiteral("SELECT DY FROM SnvTanim WHERE SinavKd = 'F1'")).isNull());
    }

    // Seeds three exams and five results. Deleting Matematik K1 must take its two results and
    // spare those that share only the code (Fizik K1) or only the subject (Matematik K2). That
    // leaves three; deleting the long-named exam then leaves two.
    void deleteRemovesTheExamAndOnlyItsOwnResults()
    {
        const QString longSubject = QStringLiteral("Türk Dili ve Edebiyatı 11"); // results keep 20 characters
        addExam(QStringLiteral("Matematik"), QStringLiteral("K1"));
        addExam(QStringLiteral("Fizik"), QStringLiteral("K1"));
        addExam(longSubject, QStringLiteral("K1"));
        addResult(QStringLiteral("Matematik"), QStringLiteral("K1"), 1);
        addResult(QStringLiteral("Matematik"), QStringLiteral("K1"), 2);
        addResult(QStringLiteral("Fizik"), QStringLiteral("K1"), 1);
        addResult(QStringLiteral("Matematik"), QStringLiteral("K2"), 1);
        addResult(longSubject, QStringLiteral("K1"), 3);
        ExamDefinitionsScreen screen(dm(), *dialogs);
        // Column names are joined by semicolons and the values follow in the same order. Both are
        // needed, because all three exams have the code K1.
        QVERIFY(screen.table()->locate(QStringLiteral("Ders;SinavKd"),
                                       {QStringLiteral("Matematik"), QStringLiteral("K1")}));

        // The answer No must leave everything in place, hence the unchanged counts of three exams
        // and five results.
        dialogs->expect(ExamTexts::confirmDelete(), Button::No);
        click(screen, "deleteExamButton");
        QCOMPARE(dialogs->shown().last().icon, Dialogs::Icon::Question);
        QCOMPARE(dialogs->shown().last().buttons, Button::Yes | Button::No);
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvTanim")).toInt(), 3);
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc")).toInt(), 5);

        dialogs->expect(ExamTexts::confirmDelete(), Button::Yes);
        click(screen, "deleteExamButton");
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvTanim WHERE Ders = 'Matematik'")).toInt(), 0);
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc")).toInt(), 3);
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc WHERE Ders = 'Fizik'")).toInt(), 1);
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc WHERE SinavKd = 'K2'")).toInt(), 1);

        QVERIFY(screen.table()->locate(QStringLiteral("Ders"), {longSubject}));
        dialogs->expect(ExamTexts::confirmDelete(), Button::Yes);
        click(screen, "deleteExamButton");
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc")).toInt(), 2);

        // With an empty list nothing is asked.
        child<SubjectBox>(screen, "subjectFilterBox")->setEditText(QStringLiteral("Kimya"));
        // No exam has this subject, so the list becomes empty. No answer is scripted for the click
        // that follows, because no dialog is due.
        screen.filterBySubject(QStringLiteral("Kimya"));
        click(screen, "deleteExamButton");
    }

    // The screen's own statements (the duplicate check on saving, the results deleted with an exam)
    // run on a query of its own: the report query, which a report window shows beside it, keeps
    // its rows.
    void savingAndDeletingLeaveTheReportRowsAlone()
    {
        addExam(QStringLiteral("Matematik"), QStringLiteral("K1"));
        addResult(QStringLiteral("Matematik"), QStringLiteral("K1"), 1);
        addResult(QStringLiteral("Matematik"), QStringLiteral("K1"), 2);
        // This query object is shared through the data module. If the screen ran its own SQL on
        // it, the open report would lose its rows.
        Query* report = dm()->resultQuery;
        report->setSql(QStringLiteral("SELECT * FROM SnvSonuc"));
        QVERIFY(report->open());
        QCOMPARE(report->rowCount(), 2);
        ExamDefinitionsScreen screen(dm(), *dialogs);
        screen.show();
        click(screen, "newExamButton");
        // Fizik K9 has no results of its own. Saving it runs the duplicate check and deleting it
        // runs the results delete, but the two result rows stay, so the report's count of 2
        // remains the right one.
        fillEditPage(screen, QStringLiteral("Fizik"), QStringLiteral("K9"), QStringLiteral("ABCDE"),
                     QStringLiteral("100"));
        click(screen, "saveButton");
        QVERIFY(!screen.editPageShown());
        QVERIFY(screen.table()->locate(QStringLiteral("Ders;SinavKd"),
                                       {QStringLiteral("Fizik"), QStringLiteral("K9")}));
        dialogs->expect(ExamTexts::confirmDelete(), Button::Yes);
        click(screen, "deleteExamButton");
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvTanim")).toInt(), 1);
        QVERIFY(report->isOpen());
        QCOMPARE(report->rowCount(), 2);
    }

    // The two names agree in their first 23 characters and differ only in the closing 9 or 10. A
    // delete that matched on a shortened name, say 20 characters, would take all three results;
    // only the one belonging to "9" may go.
    void deletingAnExamKeepsTheResultsOfASubjectThatBeginsAlike()
    {
        const QString nine = QStringLiteral("TÜRK DİLİ VE EDEBİYATI 9");
        const QString ten = QStringLiteral("TÜRK DİLİ VE EDEBİYATI 10");
        addExam(nine, QStringLiteral("K1"));
        addExam(ten, QStringLiteral("K1"));
        addResult(nine, QStringLiteral("K1"), 1);
        addResult(ten, QStringLiteral("K1"), 2);
        addResult(ten, QStringLiteral("K1"), 3);
        ExamDefinitionsScreen screen(dm(), *dialogs);
        QVERIFY(screen.table()->locate(QStringLiteral("Ders"), {nine}));
        dialogs->expect(ExamTexts::confirmDelete(), Button::Yes);
        click(screen, "deleteExamButton");
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc WHERE Ders = '%1'").arg(ten)).toInt(),
                 2);
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc")).toInt(), 2);
    }

    // The filter compares the whole subject: "Fizik" shows two exams, the mere beginning "Fiz"
    // shows none, and an empty box shows all three.
    void subjectFilterBelongsToTheScreen()
    {
        addExam(QStringLiteral("Matematik"), QStringLiteral("K1"));
        addExam(QStringLiteral("Fizik"), QStringLiteral("K1"));
        addExam(QStringLiteral("Fizik"), QStringLiteral("K2"));
        {
            ExamDefinitionsScreen screen(dm(), *dialogs);
            auto* box = child<SubjectBox>(screen, "subjectFilterBox");
            auto* grid = child<DataGrid>(screen, "examGrid");
            QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Ders Adı"));
            box->setEditText(QStringLiteral("Fizik"));
            // setEditText only changes the text, so the signal is sent by hand to stand for the
            // user finishing the entry.
            emit box->committed(box->value());
            QCOMPARE(grid->model()->rowCount(), 2);
            box->setEditText(QString());
            emit box->committed(box->value());
            QCOMPARE(grid->model()->rowCount(), 3);
            box->setEditText(QStringLiteral("Fiz"));
            emit box->committed(box->value());
            QCOMPARE(grid->model()->rowCount(), 0);
            // Enter on a beginning takes the first matching subject.
            box->setEditText(QString());
            // Here no signal is sent by hand: Enter itself must complete "fiz" to Fizik and apply
            // the filter, which brings the grid to two rows.
            QTest::keyClicks(box->lineEdit(), QStringLiteral("fiz"));
            QTest::keyClick(box->lineEdit(), Qt::Key_Return);
            QCOMPARE(box->value(), QStringLiteral("Fizik"));
            QCOMPARE(grid->model()->rowCount(), 2);
            // Leaves a filter switched on when the screen is destroyed at the end of the block, so
            // the checks below can tell whether it leaked.
            box->setEditText(QStringLiteral("Matematik"));
            emit box->committed(box->value());
        }
        // The filter was the screen's own: the module's table and the next exam screen show
        // every exam, as the empty subject box says.
        QVERIFY(!dm()->exams->isFiltered());
        QCOMPARE(dm()->exams->recordCount(), 3);
        ExamDefinitionsScreen again(dm(), *dialogs);
        QVERIFY(child<SubjectBox>(again, "subjectFilterBox")->value().isEmpty());
        QCOMPARE(child<DataGrid>(again, "examGrid")->model()->rowCount(), 3);
    }

    // Follows single key strokes through the validators: capitals by Turkish rules, the characters
    // a key may hold, its length limit, and the number boxes.
    void typingRules()
    {
        ExamDefinitionsScreen screen(dm(), *dialogs);
        screen.show();
        click(screen, "newExamButton");
        QLineEdit* code = child(screen, "codeEdit");
        typeInto(code, QStringLiteral("deneme 1"));
        QCOMPARE(code->text(), QStringLiteral("DENEME 1"));
        QLineEdit* key = child(screen, "keyEditA");
        typeInto(key, QStringLiteral("abcde*i"));
        QCOMPARE(key->text(), QStringLiteral("ABCDE*İ"));
        // The table's field already holds the key although nothing was saved: the box writes into
        // the open row as the user types.
        QCOMPARE(screen.table()->text(u"CevapA"), QStringLiteral("ABCDE*İ"));
        // The box is full at 100 answers, so the extra key stroke must be dropped.
        key->setText(QString(100, QLatin1Char('A')));
        QTest::keyClick(key, Qt::Key_B);
        QCOMPARE(key->text().size(), 100);

        QString dotless = QStringLiteral("ıi");
        int pos = 0;
        UpperCaseValidator().validate(dotless, pos);
        QCOMPARE(dotless, QStringLiteral("Iİ"));

        // Number boxes take numbers only; Enter moves to the next box.
        QLineEdit* wrong = child(screen, "wrongRuleEdit");
        typeInto(wrong, QStringLiteral("x3"));
        QCOMPARE(wrong->text(), QStringLiteral("3"));
        wrong->setFocus();
        QTest::keyClick(wrong, Qt::Key_Return);
        // Waits for the focus instead of testing it once, since the change may need the event
        // loop. The box after the wrong-answer rule is key A.
        QTRY_COMPARE(QApplication::focusWidget(), key);
        click(screen, "cancelButton");
    }

    void subjectsWindowWritesWhatIsTypedInACell()
    {
        SubjectsDialog window(dm());
        window.show();
        auto* navigator = child<DataNavigator>(window, "subjectsNavigator");
        auto* grid = child<DataGrid>(window, "subjectsGrid");
        // Opens the cell's editor and leaves text in it without committing, which is the state
        // both cases below need. A QVERIFY that fails inside the lambda leaves only the lambda.
        const auto typeInCell = [grid](int row, const QString& text) {
            grid->edit(grid->model()->index(row, 0));
            QLineEdit* editor = nullptr; // the open one: a closed editor lingers until deleted
            for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
                editor = e->isVisible() ? e : editor;
            QVERIFY(editor);
            editor->setText(text);
        };
        // A cell still being typed in is written by the navigator's save...
        navigator->button(QStringLiteral("nbInsert"))->click();
        // Rows 0 and 1 are the subjects from init(), so the inserted one is row 2 and is stored
        // with REF 3.
        typeInCell(2, QStringLiteral("Tarih"));
        navigator->button(QStringLiteral("nbPost"))->click();
        QCOMPARE(stored(QStringLiteral("SELECT DersAdi FROM Dersler WHERE REF = 3")).toString(),
                 QStringLiteral("Tarih"));
        // ...and by closing the window.
        typeInCell(1, QStringLiteral("Kimya"));
        window.reject();
        QCOMPARE(stored(QStringLiteral("SELECT DersAdi FROM Dersler WHERE REF = 2")).toString(),
                 QStringLiteral("Kimya"));
        QCOMPARE(dm()->subjects->state(), Dataset::State::Browse);
    }

    // "Yeni kayıt" opens the new row's name for typing; a blank name is never stored, and a new row
    // left blank goes when the window closes.
    void subjectsWindowTakesTypingAndRefusesABlankName()
    {
        SubjectsDialog window(dm());
        window.show();
        // The lambda below relies on the focus widget, and a window that is not yet on screen may
        // not hold the focus.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* navigator = child<DataNavigator>(window, "subjectsNavigator");
        auto* grid = child<DataGrid>(window, "subjectsGrid");
        // Returns the cell editor only if it has the focus by itself, since the point is that
        // inserting lets the user type at once. A line edit outside the grid's viewport does not
        // count.
        const auto typing = [grid]() -> QLineEdit* {
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return editor && editor->parentWidget() == grid->viewport() ? editor : nullptr;
        };
        navigator->button(QStringLiteral("nbInsert"))->click();
        QTRY_VERIFY(typing());
        QTest::keyClicks(typing(), QStringLiteral("Tarih"));
        navigator->button(QStringLiteral("nbPost"))->click();
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Dersler WHERE DersAdi = 'Tarih'")).toInt(), 1);

        const int before = stored(QStringLiteral("SELECT count(*) FROM Dersler")).toInt();
        navigator->button(QStringLiteral("nbInsert"))->click();
        QTRY_VERIFY(typing());
        // Three spaces rather than nothing, so the check must trim the name to find it blank.
        QTest::keyClicks(typing(), QStringLiteral("   "));
        navigator->button(QStringLiteral("nbPost"))->click();
        // The refusal is reported through the database's error list and not as a scripted dialog.
        // The second argument prints the whole list if the expected text is not in it.
        QVERIFY2(db->errors().join(QLatin1Char('\n')).contains(ExamTexts::subjectNameMissing()),
                 qPrintable(db->errors().join(QLatin1Char('\n'))));
        // The refused row is still open, so closing the window has to discard it; the count taken
        // before the insert must hold again.
        QCOMPARE(dm()->subjects->state(), Dataset::State::Insert);
        window.reject();
        QVERIFY(!window.isVisible());
        QCOMPARE(dm()->subjects->state(), Dataset::State::Browse);
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Dersler")).toInt(), before);
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Dersler WHERE trim(DersAdi) = ''")).toInt(), 0);
    }

    // A new subject changes the list inside the exam's subject box while an exam is open. That
    // must not write back into the bound field: the exam stays unmodified and still shows
    // Matematik.
    void newSubjectListDoesNotChangeTheExamBeingEdited()
    {
        addExam(QStringLiteral("Matematik"), QStringLiteral("K1"));
        ExamDefinitionsScreen screen(dm(), *dialogs);
        click(screen, "viewExamButton");
        QVERIFY(!screen.table()->isModified());
        dm()->subjects->append();
        dm()->subjects->setValue(u"DersAdi", QStringLiteral("Kimya"));
        QVERIFY(dm()->subjects->post());
        QVERIFY(!screen.table()->isModified());
        QCOMPARE(child<SubjectBox>(screen, "examSubjectBox")->value(), QStringLiteral("Matematik"));
        click(screen, "cancelButton");
    }

    // Works on the grid's model without an open editor and follows one row through insert, move,
    // delete and close.
    void subjectsWindowWritesRowsInPlace()
    {
        SubjectsDialog window(dm());
        window.show();
        auto* navigator = child<DataNavigator>(window, "subjectsNavigator");
        auto* grid = child<DataGrid>(window, "subjectsGrid");
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Ders Adı"));
        navigator->button(QStringLiteral("nbInsert"))->click();
        QVERIFY(grid->model()->setData(grid->model()->index(2, 0), QStringLiteral("Kimya")));
        navigator->button(QStringLiteral("nbFirst"))->click(); // leaving the row writes it
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Dersler WHERE DersAdi = 'Kimya'")).toInt(), 1);
        // Moving to the first row makes Matematik current, and that is the row the delete button
        // then removes.
        QCOMPARE(dm()->subjects->text(u"DersAdi"), QStringLiteral("Matematik"));
        navigator->button(QStringLiteral("nbDelete"))->click(); // no question asked
        QCOMPARE(TempDatabase::values(dm(), QStringLiteral("SELECT DersAdi FROM Dersler ORDER BY REF"))
                     .join(QLatin1Char(',')),
                 QStringLiteral("Fizik,Kimya"));
        // With Matematik gone, row 0 is Fizik. It has the lowest REF left, so the query below
        // reads this row first.
        QVERIFY(grid->model()->setData(grid->model()->index(0, 0), QStringLiteral("Biyoloji")));
        window.accept(); // closing writes the open row
        QCOMPARE(stored(QStringLiteral("SELECT DersAdi FROM Dersler ORDER BY REF")).toString(),
                 QStringLiteral("Biyoloji"));
    }

    // Each ruler digit stands over the answer of its column, and the hundred answers fit their
    // box unscrolled, whatever fixed-pitch font the keys draw in (a narrow and a wide one here,
    // and the one the screen picks itself).
    void keyRulersLineUp_data()
    {
        QTest::addColumn<QString>("family"); // empty: the screen's own choice
        QTest::addColumn<int>("points");
        QTest::newRow("the screen's own") << QString() << 0;
        QTest::newRow("DejaVu Sans Mono 8") << QStringLiteral("DejaVu Sans Mono") << 8;
        QTest::newRow("Liberation Mono 14") << QStringLiteral("Liberation Mono") << 14;
    }
    void keyRulersLineUp()
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        // Skips instead of failing: Qt would silently substitute another font, and the
        // measurements would then say nothing about the one named.
        if (!family.isEmpty() && !QFontDatabase::families().contains(family))
            QSKIP("font not installed");
        ExamDefinitionsScreen screen(dm(), *dialogs);
        click(screen, "newExamButton");
        if (!family.isEmpty()) {
            QFont font(family);
            font.setPointSize(points);
            screen.setKeyFont(font);
        }
        screen.resize(1200, 800);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // Gives the horizontal place of a text position in the screen's coordinates, taken from
        // the cursor rectangle once the cursor is set there. Mapping to the screen makes the ruler
        // and the answer box comparable although they are separate widgets. Moving the cursor may
        // also scroll the box, which the last checks use.
        const auto x = [&](QLineEdit* e, int position) {
            e->setCursorPosition(position);
            return e->mapTo(&screen, e->inputMethodQuery(Qt::ImCursorRectangle).toRect().topLeft()).x();
        };
        // Five letters repeated 20 times make 100 answers, the most a key box takes.
        const QString key = QStringLiteral("ABCDE").repeated(20);
        for (const char* letter : {"A", "B", "C", "D"}) {
            QLineEdit* ruler = child(screen, QByteArray(QByteArray("keyRuler") + letter).constData());
            QLineEdit* edit = child(screen, QByteArray(QByteArray("keyEdit") + letter).constData());
            // QFontInfo describes the font really in use, while the widget's QFont only says what
            // was asked for.
            QVERIFY(QFontInfo(edit->font()).fixedPitch());
            if (!family.isEmpty())
                QCOMPARE(QFontInfo(edit->font()).family(), family);
            edit->setText(key);
            QCOMPARE(edit->text(), key);
            const int start = x(edit, 0);
            // Samples both ends and the columns between; position 100 lies behind the last answer.
            // A difference in letter width would add up and show most clearly there.
            for (int column : {0, 1, 9, 37, 50, 99, 100})
                QCOMPARE(x(ruler, column), x(edit, column));
            // Unscrolled: the end of the answers is where the font puts it.
            QVERIFY(qAbs(x(edit, 100) - start - QFontMetrics(edit->font()).horizontalAdvance(key)) <= 1);
            QCOMPARE(x(edit, 0), start);
        }
    }
};

// Creates the QApplication the widgets need and runs the private slots. The class is declared in a
// source file, so moc's output has to be included after it.
QTEST_MAIN(TestExamScreen)
#include "tst_examscreen.moc"
