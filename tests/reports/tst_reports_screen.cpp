// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The reports screen driven as a teacher would, on a small school's database: the guards and
// their messages, the preview over the prepared rows, the stored design of each kind (first run,
// chooser choice, deleting every design), the chooser and the design dialog.

#include "SchoolFixture.h"
#include "ModalWindow.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "widgets/DataGrid.h"
#include "widgets/SubjectBox.h"
#include "data/DataModule.h"
#include "screens/reports/DesignChooserDialog.h"
#include "screens/reports/DesignDialog.h"
#include "logic/reports/ReportModule.h"
#include "screens/reports/ReportPreview.h"
#include "logic/reports/ReportTexts.h"
#include "screens/reports/ReportsScreen.h"
#include "screens/reports/designer/ReportDesigner.h"
#include "reading/ScanningSession.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using Button = Dialogs::Button;

// Each test works on its own database, module and screen. The usual path is choose(), then
// runAndReadPreview(), then a look at the texts, the stored design rows and the scripted dialogs.
class TestReportsScreen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void guards_data();
    void guards();
    void studentNumberMustBeWhole();
    void runShowsThePreviewOverThePreparedRows();
    void subjectNarrowsTheExams();
    void firstRunCreatesOneDesign();
    void deletingEveryDesignOfTheKind();
    void chosenDesignIsUsedNextRun();
    void unreadableDesignFallsBackToTheProgramsOwn();
    void everyReportButtonIsOn();
    void frequencyAnalysisFromItsButton();
    void itemAnalysisFromItsButton();
    void anotherWindowsExamChoiceLeavesThePrintedExam();

private:
    void choose(const QString& subject, const QString& exam);
    // Runs a kind and returns the texts of the preview it opened ("" when none opened).
    QString runAndReadPreview(const QString& kind);
    // Acts on the next modal window once it is up.
    template <typename T, typename F> void whenShown(F action) { whenModalShown<T>(this, &m_missing, action); }
    // Counts the stored designs of a kind straight from the table, past the module's own rows. A
    // failed query gives -1, which matches no expected count, so it cannot pass for "no designs".
    int designRows(const QString& kind)
    {
        QSqlQuery q(QSqlDatabase::database(m_db->dm()->connectionName()));
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM RAPOR WHERE FLAG = ?"));
        q.addBindValue(kind);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }
    // Stops the whole run when the widget is missing or of another type, so callers use the result
    // without a null check.
    template <typename T = QWidget> T* child(const char* name)
    {
        T* found = m_screen->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no widget %s", name);
        return found;
    }

    // Members are destroyed in reverse order, so the screen goes before the module, the module
    // before the database, and the dialogs last. Keep this order when adding a member that points
    // to another.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TempDatabase> m_db;
    std::unique_ptr<ReportModule> m_rm;
    std::unique_ptr<ReportsScreen> m_screen;
    // Handed by address to whenModalShown() for each awaited window; cleanup() fails the test if
    // it has become true.
    bool m_missing = false;
};

// Builds from the bottom up: the module takes the database's data module, and the screen takes the
// module and the scripted dialogs, so each must exist before the next.
void TestReportsScreen::init()
{
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_db = std::make_unique<TempDatabase>();
    QVERIFY(m_db->start());
    // Grade 8 with branches A and B. The tests below count on this school: 16 students in all, 8
    // of them in branch B, and four exams, one of them in maths.
    QVERIFY(SchoolFixture::fill(m_db->dm(), {8, {QStringLiteral("A"), QStringLiteral("B")}, true}));
    m_rm = std::make_unique<ReportModule>(m_db->dm());
    m_screen = std::make_unique<ReportsScreen>(m_rm.get(), *m_dialogs);
    // The unique_ptr owns the screen. If closing the window deleted it as well, cleanup() would
    // delete it a second time.
    m_screen->setAttribute(Qt::WA_DeleteOnClose, false);
    m_screen->show();
    m_missing = false;
}

void TestReportsScreen::cleanup()
{
    // A message that was expected but never shown is a failure too, so a test cannot pass by
    // skipping a dialog it announced.
    QVERIFY(m_dialogs->allConsumed());
    QVERIFY(!m_missing);
    // The screen holds plain pointers and references to the objects below it, so it is released
    // first.
    m_screen.reset();
    m_rm.reset();
    m_db.reset();
    m_dialogs.reset();
}

void TestReportsScreen::choose(const QString& subject, const QString& exam)
{
    child<SubjectBox>("subjectBox")->setValue(subject);
    // Called directly so that the exam list is narrowed to the new subject before the exam is
    // looked up in it.
    m_screen->subjectChosen();
    auto* exams = child<QComboBox>("examBox");
    exams->hidePopup();
    // findText() gives -1 for a text that is not in the list, and index -1 clears the choice.
    // Passing QString() as the exam therefore means "subject only"; a mistyped exam code does the
    // same without any error.
    exams->setCurrentIndex(exams->findText(exam));
}

// runReport() does not return while the modal preview is open, so the reading has to happen from a
// timer that fires inside that nested event loop. The texts of all pages are joined with one line
// break after each item.
QString TestReportsScreen::runAndReadPreview(const QString& kind)
{
    QString texts;
    bool shown = false;
    // Polls until the preview is up: the frequency analysis lets events through before it opens.
    QTimer poll;
    // An interval of 0 fires whenever the event loop has nothing else waiting, so the preview is
    // found soon after it opens.
    poll.setInterval(0);
    connect(&poll, &QTimer::timeout, this, [&] {
        // The cast passes over any other modal window, and the poll goes on until a preview is the
        // active one.
        if (auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget())) {
            // Stopped before the reading starts, so the texts are collected once.
            poll.stop();
            shown = true;
            for (const report::DocPage& page : preview->document().pages)
                for (const report::Primitive& p : page.items)
                    texts += p.text() + QLatin1Char('\n');
            // Closes the preview, which ends its event loop and lets runReport() return to the
            // caller.
            preview->reject();
        }
    });
    poll.start();
    m_screen->runReport(kind);
    // One more pass over waiting events while the poll still runs, before the absence of a preview
    // is taken as the result.
    QCoreApplication::processEvents();
    poll.stop();
    // A preview without any text gives an empty string as well, so an empty result alone does not
    // tell the two cases apart.
    return shown ? texts : QString();
}

// The two bool columns say what is chosen before the run, and the last column holds the message
// that must refuse it. The rows differ in wording: the exam comparison asks for a subject alone,
// the others for a subject and an exam.
void TestReportsScreen::guards_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("subject");
    QTest::addColumn<bool>("exam");
    QTest::addColumn<QString>("message");
    QTest::newRow("ranking list without an exam")
        << "GNLListe" << true << false << ReportTexts::chooseSubjectAndExam();
    QTest::newRow("cards without a subject")
        << "Karne" << false << false << ReportTexts::chooseSubjectAndExam();
    QTest::newRow("class comparison without an exam")
        << "SnvSnfKar" << true << false << ReportTexts::chooseSubjectAndYourExam();
    QTest::newRow("exam comparison without a subject")
        << "SnvCompare" << false << false << ReportTexts::chooseSubject();
}

void TestReportsScreen::guards()
{
    QFETCH(QString, kind);
    QFETCH(bool, subject);
    QFETCH(bool, exam);
    QFETCH(QString, message);
    if (subject)
        choose(SchoolFixture::science, exam ? QStringLiteral("FEN-01") : QString());
    // Announced before the run, because the message comes up while runReport() is still working.
    m_dialogs->expect(message);
    QCOMPARE(runAndReadPreview(kind), QString());
    QCOMPARE(m_dialogs->shown().last().icon, Dialogs::Icon::Question);
    QCOMPARE(m_dialogs->shown().last().buttons, Dialogs::Buttons(Button::Ok));
    // The refusal has to come before any side effect: no design row is stored and no kind becomes
    // current. A current kind would count as having its design ready at the next run.
    QCOMPARE(designRows(kind), 0);
    QVERIFY(m_rm->currentKind().isEmpty());
    // Closes the subject list in case the refused run left it dropped down.
    child<SubjectBox>("subjectBox")->hidePopup();
}

// A student number typed by hand may be anything. "12a" must be refused as a whole and quoted in
// the message, not cut down to 12.
void TestReportsScreen::studentNumberMustBeWhole()
{
    choose(SchoolFixture::science, QStringLiteral("FEN-01"));
    child<QComboBox>("studentBox")->setEditText(QStringLiteral("12a"));
    m_dialogs->expect(ReportTexts::notAWholeNumber().arg(QStringLiteral("12a")));
    QCOMPARE(runAndReadPreview(QStringLiteral("Karne")), QString());
    // The number is checked before the design is made ready, so a refused run leaves no design
    // behind.
    QVERIFY(!m_screen->designReady());
}

void TestReportsScreen::runShowsThePreviewOverThePreparedRows()
{
    // Nothing chosen: every result of every student, one page per student.
    const QString all = runAndReadPreview(QStringLiteral("OGRTS"));
    // The heading stands once on each student's page, so 16 headings mean 16 pages.
    QCOMPARE(all.count(QStringLiteral("ÖĞRENCİNİN TÜM SINAVLARI")), 16);
    choose(SchoolFixture::science, QStringLiteral("FEN-02"));
    child<QLineEdit>("branchEdit")->setText(QStringLiteral("B"));
    const QString list = runAndReadPreview(QStringLiteral("GNLListe"));
    // Subject and branch both reach the heading, and the next check sees the count fall to the 8
    // students of branch B. On failure the start of the text is printed to show what came instead.
    QVERIFY2(list.contains(QStringLiteral("8 / B SINIFI FEN BİLİMLERİ DERSİ")), qPrintable(list.left(300)));
    QVERIFY(list.contains(QStringLiteral("Katılım 8 Öğrenci")));
    QVERIFY(list.contains(QStringLiteral("Sınav Kodu  : FEN-02")));
    // After a run the screen shows the name of the design it used, here the one made at the first
    // run.
    QCOMPARE(child<QLineEdit>("designNameEdit")->text(), QStringLiteral("ORJ GNL Liste"));
}

void TestReportsScreen::subjectNarrowsTheExams()
{
    // Four exams exist and one of them is in maths, so the box must drop from four entries to one.
    choose(SchoolFixture::maths, QString());
    auto* exams = child<QComboBox>("examBox");
    QCOMPARE(exams->count(), 1);
    QCOMPARE(exams->itemText(0), QStringLiteral("MAT-01"));
    // The screen narrows rows of its own: the data module's exam table, which the reading window
    // still lists, stays as it was.
    QVERIFY(!m_db->dm()->exams->isFiltered());
    QCOMPARE(m_db->dm()->exams->rowCount(), 4);
    // An empty subject lifts the narrowing, and all four exams return.
    choose(QString(), QString());
    QCOMPARE(exams->count(), 4);
}

void TestReportsScreen::firstRunCreatesOneDesign()
{
    choose(SchoolFixture::science, QStringLiteral("FEN-01"));
    // The chooser button does nothing before any report ran.
    child<QToolButton>("designChooserButton")->click();
    QVERIFY(!runAndReadPreview(QStringLiteral("SnvSnfKar")).isEmpty());
    QCOMPARE(designRows(QStringLiteral("SnvSnfKar")), 1);
    QCOMPARE(child<QLineEdit>("designNameEdit")->text(), QStringLiteral("ORJ Sınıf Karşılaştırma"));
    // Repeating a kind and coming back to it after another kind take different paths: the first
    // keeps the design already at hand, the second looks it up again. Neither may add a second
    // row.
    QVERIFY(!runAndReadPreview(QStringLiteral("SnvSnfKar")).isEmpty());
    QVERIFY(!runAndReadPreview(QStringLiteral("Karne")).isEmpty());
    QVERIFY(!runAndReadPreview(QStringLiteral("SnvSnfKar")).isEmpty());
    QCOMPARE(designRows(QStringLiteral("SnvSnfKar")), 1);
    QCOMPARE(designRows(QStringLiteral("Karne")), 1);
    QCOMPARE(m_rm->currentKind(), QStringLiteral("SnvSnfKar"));
}

// Follows a kind through losing its last design: an immediate repeat works from the definition in
// memory and stores nothing, while a detour over another kind makes the row anew.
void TestReportsScreen::deletingEveryDesignOfTheKind()
{
    choose(SchoolFixture::science, QStringLiteral("FEN-01"));
    QVERIFY(!runAndReadPreview(QStringLiteral("GNLListe")).isEmpty());
    // Set up before the click, since the click does not return until the chooser is closed.
    whenShown<DesignChooserDialog>([this](DesignChooserDialog* chooser) {
        // deleteDesign() asks before it deletes, so the answer Yes has to be in place before the
        // call.
        m_dialogs->expect(ReportTexts::confirmDelete(), Button::Yes);
        chooser->deleteDesign();
        chooser->reject();
    });
    child<QToolButton>("designChooserButton")->click();
    QCOMPARE(designRows(QStringLiteral("GNLListe")), 0);
    // Same kind again: its design counts as ready, so nothing is created; the report still shows.
    QVERIFY(runAndReadPreview(QStringLiteral("GNLListe")).contains(QStringLiteral("GENEL DERECE LİSTESİ")));
    QCOMPARE(designRows(QStringLiteral("GNLListe")), 0);
    // After another kind, the kind's first design is made again.
    QVERIFY(!runAndReadPreview(QStringLiteral("Karne")).isEmpty());
    QVERIFY(!runAndReadPreview(QStringLiteral("GNLListe")).isEmpty());
    QCOMPARE(designRows(QStringLiteral("GNLListe")), 1);
}

// Takes a copied design through the nested windows: chooser, copy, change dialog, save, choice by
// Enter. Then it checks that the next run loads that row, that Escape keeps it, and that a change
// of kind drops it.
void TestReportsScreen::chosenDesignIsUsedNextRun()
{
    choose(SchoolFixture::science, QStringLiteral("FEN-01"));
    QVERIFY(!runAndReadPreview(QStringLiteral("GNLListe")).isEmpty());
    // Copy the design, rename the copy with a long name, give it another title, choose it by Enter.
    report::ReportTemplate* definition = m_rm->definition(QStringLiteral("GNLListe"));
    whenShown<DesignChooserDialog>([this, definition](DesignChooserDialog* chooser) {
        chooser->copyDesign();
        // The copy becomes the current row, so the change and the choice that follow act on it and
        // not on the original.
        QCOMPARE(m_rm->designs()->text(u"AD"), QStringLiteral("KopyaORJ GNL Liste"));
        // Changes just the definition in memory. It reaches the copied row when the save button of
        // the change dialog is clicked.
        for (report::Band& band : definition->bands)
            for (report::ReportObject& o : band.objects)
                if (o.name == QLatin1String("Baslik2"))
                    o.text = QStringLiteral("DENEME SIRALAMASI");
        // The inner handler is set up before changeDesign() opens the dialog, because that call
        // returns after the dialog has closed.
        whenShown<DesignDialog>([](DesignDialog* dialog) {
            QCOMPARE(dialog->mode(), DesignDialog::Mode::Change);
            dialog->findChild<QLineEdit*>(QStringLiteral("nameEdit"))
                ->setText(QStringLiteral("Sınıf öğretmenleri için kısa deneme sıralaması listesi"));
            dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
        });
        chooser->changeDesign();
        // Enter in the grid chooses the current row and closes the chooser, so no further call is
        // needed to leave it.
        QTest::keyClick(chooser->findChild<DataGrid*>(QStringLiteral("designGrid")), Qt::Key_Return);
    });
    child<QToolButton>("designChooserButton")->click();
    QVERIFY(m_rm->designChosen());
    // The typed name has 54 characters and the stored one keeps 45, so it ends in "sıralamas". The
    // screen must show the shortened form.
    const QString name = QStringLiteral("Sınıf öğretmenleri için kısa deneme sıralaması listesi").left(45);
    QCOMPARE(child<QLineEdit>("designNameEdit")->text(), name);
    // Back to the program's title in memory: the next run must load the chosen row's design.
    *definition = [] {
        report::ReportTemplate t;
        ReportModule::builtIn(QStringLiteral("GNLListe"), &t);
        return t;
    }();
    QVERIFY(runAndReadPreview(QStringLiteral("GNLListe")).contains(QStringLiteral("DENEME SIRALAMASI")));
    // Escape after the earlier choice still shows the current row's name.
    child<QLineEdit>("designNameEdit")->clear();
    whenShown<DesignChooserDialog>([](DesignChooserDialog* chooser) {
        QTest::keyClick(chooser->findChild<DataGrid*>(QStringLiteral("designGrid")), Qt::Key_Escape);
    });
    child<QToolButton>("designChooserButton")->click();
    QCOMPARE(child<QLineEdit>("designNameEdit")->text(), name);
    // Another kind and back: the first row of the kind again.
    QVERIFY(!runAndReadPreview(QStringLiteral("Karne")).isEmpty());
    QVERIFY(!runAndReadPreview(QStringLiteral("GNLListe")).contains(QStringLiteral("DENEME SIRALAMASI")));
    QCOMPARE(child<QLineEdit>("designNameEdit")->text(), QStringLiteral("ORJ GNL Liste"));
}

// Two ways a stored design can fail to load: bytes that are no JSON at all, and a proper template
// of version 99. Each must give a message and still print the report from the built-in design.
void TestReportsScreen::unreadableDesignFallsBackToTheProgramsOwn()
{
    choose(SchoolFixture::science, QStringLiteral("FEN-01"));
    QSqlQuery q(QSqlDatabase::database(m_db->dm()->connectionName()));
    QVERIFY(q.prepare(QStringLiteral("INSERT INTO RAPOR (AD, DESIGN, FLAG) VALUES (?, ?, ?)")));
    // Each row is the first design of its kind in a fresh database, so the run finds it and does
    // not create one.
    const QList<QVariantList> designs{
        {QStringLiteral("Bozuk"), QByteArray::fromHex("00FF10"), QStringLiteral("GNLListe")},
        {QStringLiteral("Gelecek"), QByteArray(R"({"schema":"velmora-report","version":99})"),
         QStringLiteral("Karne")}};
    for (const QVariantList& row : designs) {
        for (int i = 0; i < row.size(); ++i)
            q.bindValue(i, row[i]);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    // The rows were inserted behind the module's back, so its design table has to read them before
    // a run can find them.
    m_rm->designs()->refresh();
    m_dialogs->expect(QString()); // the message names the design and the reason
    QVERIFY(runAndReadPreview(QStringLiteral("GNLListe")).contains(QStringLiteral("GENEL DERECE LİSTESİ")));
    // The expectation above leaves the wording open, so the real check is here: the message has to
    // name the design that failed.
    QVERIFY(m_dialogs->texts().last().contains(QStringLiteral("\"Bozuk\"")));
    m_dialogs->expect(QString());
    QVERIFY(runAndReadPreview(QStringLiteral("Karne")).contains(QStringLiteral("ÖĞRENCİ KARNESİ")));
    QVERIFY(m_dialogs->texts().last().contains(QStringLiteral("99")));
}

void TestReportsScreen::everyReportButtonIsOn()
{
    for (const char* name :
         {"rankingListButton", "resultCardsButton", "studentExamsButton", "examComparisonButton",
          "classComparisonButton", "questionDetails1Button", "questionDetails41Button",
          "questionDetails81Button", "frequencyAnalysisButton", "itemAnalysisButton"})
        QVERIFY(child<QToolButton>(name)->isEnabled());
    // isVisibleTo() asks whether the bar would show along with the screen, so the answer does not
    // depend on the screen's own state.
    QVERIFY(!child<QWidget>("progressBar")->isVisibleTo(m_screen.get()));
    QCOMPARE(child<QComboBox>("orderBox")->currentText(), QStringLiteral("Öğrenci Puan Sıralı Liste"));
    QCOMPARE(child<QComboBox>("bookletBox")->currentText(), QStringLiteral("A"));
    QCOMPARE(m_screen->objectName(), QStringLiteral("KTTRAPFrm"));
}

void TestReportsScreen::frequencyAnalysisFromItsButton()
{
    choose(SchoolFixture::science, QStringLiteral("FEN-01"));
    const QString text = runAndReadPreview(QStringLiteral("SoruAnaliz"));
    QVERIFY2(text.contains(QStringLiteral("SORU FREKANS ANALİZİ")), qPrintable(text.left(300)));
    QCOMPARE(m_db->dm()->frequencyQuery->rowCount(), 25);
    QCOMPARE(designRows(QStringLiteral("SoruAnaliz")), 1);
    // This analysis lets events through while it works, so the screen has to be back in order
    // after it: progress bar hidden and report buttons usable.
    QVERIFY(!child<QWidget>("progressBar")->isVisibleTo(m_screen.get()));
    QVERIFY(child<QToolButton>("rankingListButton")->isEnabledTo(m_screen.get()));
}

void TestReportsScreen::itemAnalysisFromItsButton()
{
    QCOMPARE(child<QToolButton>("itemAnalysisButton")->text(), QStringLiteral("MADDE ANALİZİ"));
    choose(SchoolFixture::science, QStringLiteral("FEN-01"));
    const QString text = runAndReadPreview(QStringLiteral("Madde"));
    QVERIFY2(text.contains(QStringLiteral("MADDE (SORU) ANALİZİ")), qPrintable(text.left(300)));
    // The reliability figure belongs to the analysis itself, so finding its label shows that more
    // than the heading was printed.
    QVERIFY(text.contains(QStringLiteral("KR-20 Güvenirlik")));
    QCOMPARE(designRows(QStringLiteral("Madde")), 1);
}

// Both windows share one data module, so a choice made in the reading session could leak into the
// report. The printed list must follow the screen's own exam box, in the preview and in the
// designer's preview alike.
void TestReportsScreen::anotherWindowsExamChoiceLeavesThePrintedExam()
{
    // A teacher prints FEN-01's ranking list, opens the reading window and only chooses FEN-02
    // there, closes it and prints again: still FEN-01, under FEN-01's heading.
    choose(SchoolFixture::science, QStringLiteral("FEN-01"));
    const QString before = runAndReadPreview(QStringLiteral("GNLListe"));
    QVERIFY2(before.contains(QStringLiteral("Sınav Kodu  : FEN-01")), qPrintable(before.left(300)));
    {
        // The inner block stands for opening and closing the reading window: the session is gone
        // before the second print.
        ScanningSession reading(m_db->dm());
        QVERIFY(reading.chooseSubject(SchoolFixture::science));
        QVERIFY(reading.chooseExam(QStringLiteral("FEN-02")));
    }
    QCOMPARE(child<QComboBox>("examBox")->currentText(), QStringLiteral("FEN-01"));
    const QString after = runAndReadPreview(QStringLiteral("GNLListe"));
    QVERIFY2(after.contains(QStringLiteral("Sınav Kodu  : FEN-01")), qPrintable(after.left(300)));
    QVERIFY(!after.contains(QStringLiteral("FEN-02")));
    // Each printed item adds a line break, so equal counts mean that the second list is as long as
    // the first. A list filled from another exam under the right heading could show here.
    QCOMPARE(after.count(QLatin1Char('\n')), before.count(QLatin1Char('\n')));

    // The stored design run from the design window shows the same exam.
    report::ReportTemplate* definition = m_rm->definition(QStringLiteral("GNLListe"));
    QVERIFY(definition);
    QString designed;
    // Two windows deep: the designer opens its preview, whose handler reads and closes it, and
    // then the designer closes itself. The inner handler must be set up before showPreview().
    whenShown<ReportDesigner>([this, &designed](ReportDesigner* designer) {
        whenShown<ReportPreview>([&designed](ReportPreview* preview) {
            for (const report::DocPage& page : preview->document().pages)
                for (const report::Primitive& p : page.items)
                    designed += p.text() + QLatin1Char('\n');
            preview->reject();
        });
        designer->showPreview();
        designer->reject();
    });
    DesignDialog dialog(m_rm.get(), DesignDialog::Mode::Change, QString(), *m_dialogs, m_screen.get());
    // Called on a dialog that is never shown itself; by the time it returns, both handlers have
    // run and the texts are collected.
    dialog.openDesigner();
    QVERIFY2(designed.contains(QStringLiteral("Sınav Kodu  : FEN-01")), qPrintable(designed.left(300)));
    QVERIFY(!designed.contains(QStringLiteral("FEN-02")));
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestReportsScreen)
#include "tst_reports_screen.moc"
