// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: screens open once and come back, closed screens are freed, the entry dialog
// runs on the first showing, and a missing database still reaches the window.
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "shell/AppTexts.h"
#include "shell/EntryPasswordDialog.h"
#include "shell/MainWindow.h"
#include "shell/Screens.h"
#include "shell/VelmoraApplication.h"
#include "data/ProgramIdentity.h"
#include "logic/reports/ReportModule.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

// Drives a MainWindow from outside: buttons, actions and screens are found by object name and
// clicked as a user would click them. A ScriptedDialogs takes the messages, so a test queues what
// it expects before the step that raises the message and reads the recorded texts afterwards.
// Where a window shows data, the dialogs, database and report module are declared before it and so
// outlive it. A test with a window either switches the entry dialog off with
// setEntryRequired(false) or starts the poll that answers it before show().
class TestMainWindow : public QObject {
    Q_OBJECT

private:
    static QToolButton* button(MainWindow& w, const char* name)
    {
        return w.findChild<QToolButton*>(QLatin1String(name));
    }

    // The entry dialog runs in a loop of its own: poll for it and press Enter in its box.
    static void pressEnterInEntryDialog(QObject* owner)
    {
        // The timer belongs to the window under test, so it dies with it if the dialog never comes
        // up. It has to be started before show(): once the dialog's own loop runs, the test
        // function gets no further by itself, while timer events are still delivered there.
        auto* poll = new QTimer(owner);
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, poll, [poll] {
            if (auto* dialog = qobject_cast<EntryPasswordDialog*>(QApplication::activeModalWidget())) {
                // Stopped before the key press, since closing the dialog may run events and a
                // further tick would press Enter a second time.
                poll->stop();
                QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("passwordEdit")),
                                Qt::Key_Return);
            }
        });
        poll->start();
    }

private slots:
    // The last column tells where a screen lives: true for one wrapped in a QMdiSubWindow of the
    // main window, false for the reading screen, which is a window of its own.
    void screenButtonsOpenOneInstance_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("formName");
        QTest::addColumn<bool>("child");
        QTest::newRow("exams") << "examsButton"
                               << "KTTSNVFRM" << true;
        QTest::newRow("reading") << "readingButton"
                                 << "KTTOkuFrm" << false;
        QTest::newRow("students") << "studentsButton"
                                  << "OgrFrm" << true;
        QTest::newRow("reports") << "reportsButton"
                                 << "KTTRAPFrm" << true;
        QTest::newRow("settings") << "settingsButton"
                                  << "Ayar" << true;
    }
    // Takes one screen through its whole life: open by button, press the button again, close, wait
    // until it is freed, then open it anew. The two presses must give the same object, and the
    // press after closing must give a working new one.
    void screenButtonsOpenOneInstance()
    {
        QFETCH(QString, buttonName);
        QFETCH(QString, formName);
        QFETCH(bool, child);
        ScriptedDialogs dialogs;
        TempDatabase db;
        QVERIFY(db.start());
        ReportModule reports(db.dm());
        MainWindow w(ProgramIdentity(QCoreApplication::applicationDirPath()), dialogs);
        registerScreens(w, db.dm(), &reports);
        // Must come before show(), which otherwise runs the entry dialog, and nothing in this test
        // would answer it.
        w.setEntryRequired(false);
        w.show();
        QToolButton* b = button(w, buttonName.toLatin1().constData());
        QVERIFY(b);

        b->click();
        // A QPointer turns null by itself when its widget is destroyed, which is how the test
        // later sees that closing frees the screen.
        QPointer<QWidget> first = w.findScreen(formName);
        QVERIFY(first);
        QCOMPARE(first->objectName(), formName);
        QCOMPARE(qobject_cast<QMdiSubWindow*>(first->parentWidget()) != nullptr, child);
        if (child) {
            // Taken out of the maximised state first, so that the check after the second click
            // proves the click itself maximised the window and did not merely find it so from the
            // first opening.
            first->parentWidget()->showNormal();
            b->click();
            QVERIFY(first->parentWidget()->isMaximized());
        } else {
            b->click();
        }
        // The same pointer after two clicks means no second instance. The MDI area agrees: one
        // subwindow for a child screen, none for the reading window.
        QCOMPARE(w.findScreen(formName), first.data());
        QCOMPARE(w.mdiArea()->subWindowList().size(), child ? 1 : 0);

        // The macro below keeps the event loop running while it waits, so a deletion that is only
        // queued by close() is carried out too.
        first->close();
        QTRY_VERIFY(first.isNull()); // freed
        b->click();
        QPointer<QWidget> second = w.findScreen(formName);
        QVERIFY(second);
        QVERIFY(second != first);
        second->close();
        QTRY_VERIFY(second.isNull());
    }

    void formsMenuListsTheThreeSheets()
    {
        ScriptedDialogs dialogs;
        MainWindow w(ProgramIdentity(QCoreApplication::applicationDirPath()), dialogs);
        w.setEntryRequired(false);
        auto* menu = button(w, "formsButton")->menu();
        QVERIFY(menu);
        QStringList names, captions;
        for (QAction* a : menu->actions()) {
            names << a->objectName();
            captions << a->text();
        }
        // Names and captions are compared in menu order, and the pairing goes by place: the second
        // action has 100 in its object name but carries the form50() caption. Go by this list, not
        // by the number in a name, when looking for a sheet.
        QCOMPARE(names, (QStringList{"KTT25SORUABCDE1", "KTT100SORUABCDE1", "YGS160SORU4BLMABCDE1"}));
        QCOMPARE(captions, (QStringList{AppTexts::form25(), AppTexts::form50(), AppTexts::form100()}));
        // A sheet that is not installed opens nothing, and says so.
        dialogs.expect(QString());
        QVERIFY(!w.openForm(QStringLiteral("form/none.pdf")));
        QVERIFY(dialogs.texts().last().startsWith(QStringLiteral("Cevap formu bulunamadı")));
        QCOMPARE(w.windowTitle(), AppTexts::mainCaption());
    }

    void entryDialogRunsOnFirstShow()
    {
        ScriptedDialogs dialogs;
        TempDatabase db;
        QVERIFY(db.start());
        MainWindow w(ProgramIdentity(QCoreApplication::applicationDirPath()), dialogs);
        w.setDataModule(db.dm());
        // Connected before show(), so an entry that finishes while the window is still being shown
        // is counted as well.
        QSignalSpy finished(&w, &MainWindow::entryFinished);
        // An empty box enters a fresh installation.
        pressEnterInEntryDialog(&w);
        w.show();
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(w.entryGranted());
        QVERIFY(w.isVisible());
    }

    // Without a program that opens PDFs the sheet is not lost in silence: the user is told, and
    // it is saved where the user chooses.
    void answerSheetWithoutAPdfViewerIsSaved()
    {
        ScriptedDialogs dialogs;
        // Two separate folders: one plays the program's folder with the form in it, the other is
        // where the user saves. The saved file can therefore only have come from a copy.
        QTemporaryDir shared, chosen;
        QVERIFY(QDir().mkpath(shared.filePath(QStringLiteral("form"))));
        QFile sheet(shared.filePath(QStringLiteral("form/unv50.pdf")));
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        sheet.write("%PDF-1.4 the sheet");
        sheet.close();
        QStringList offered;
        MainWindow w(ProgramIdentity(shared.path() + QLatin1Char('/')), dialogs); // the forms stand beside it
        // Returning false plays a system without a PDF program. The path is recorded so the test
        // can tell that the opener was tried, and tried once.
        w.setPdfOpener([&offered](const QString& path) {
            offered << path;
            return false;
        });
        w.setEntryRequired(false);
        const QString target = chosen.filePath(QStringLiteral("form 50.pdf"));
        // Queued in the order the user meets them: the question whether to save, the file dialog,
        // then the message that names the saved file.
        dialogs.expect(AppTexts::noPdfViewer(), Dialogs::Button::Yes);
        dialogs.expectFile(target);
        dialogs.expect(AppTexts::formSaved(QDir::toNativeSeparators(target)));
        w.findChild<QAction*>(QStringLiteral("KTT100SORUABCDE1"))->trigger();
        QVERIFY(dialogs.allConsumed());
        QCOMPARE(offered.size(), 1);
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("%PDF-1.4 the sheet"));
        // Declined: nothing is written.
        dialogs.expect(AppTexts::noPdfViewer(), Dialogs::Button::No);
        QVERIFY(!w.openForm(QStringLiteral("form/unv50.pdf")));
        QVERIFY(dialogs.allConsumed());
    }

    // Qt's own dialogs speak Turkish: the file dialog's buttons, as the program shows them.
    void qtOwnDialogsSpeakTurkish()
    {
        QTranslator* translation = VelmoraApplication::installQtTranslation(qApp);
        QVERIFY2(translation, "qtbase_tr.qm is not installed (qt6-translations-l10n)");
        {
            QFileDialog dialog;
            // A native file dialog has no QDialogButtonBox among its children, so the button texts
            // could not be read from it.
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            auto* buttons = dialog.findChild<QDialogButtonBox*>();
            QVERIFY(buttons);
            QCOMPARE(buttons->button(QDialogButtonBox::Open)->text().remove(QLatin1Char('&')),
                     QStringLiteral("Aç"));
            QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
                     QStringLiteral("İptal"));
        }
        // The translator is installed on the application and would change the texts in later
        // tests, so it is taken out and then deleted, after the dialog that used it is gone.
        QCoreApplication::removeTranslator(translation);
        delete translation;
    }

    void missingDatabaseStillReachesTheWindow()
    {
        ScriptedDialogs dialogs;
        // With false there is no database file to open, which makes start() below fail with the
        // engine's "unable to open database file".
        TempDatabase db(false);
        dialogs.expect(QString()); // the engine's error at start, once
        DataModule dm;
        // Connected before start(), because the error to be caught is raised during that call.
        QObject::connect(&dm, &DataModule::errorOccurred, &dm,
                         [&dialogs](const QString& text) { dialogs.reportError(text); });
        QVERIFY(!dm.start(db.programFolder()));
        QCOMPARE(dialogs.shown().size(), 1);
        QVERIFY(dialogs.shown().first().text.contains(QStringLiteral("unable to open database file")));

        ReportModule reports(&dm);
        MainWindow w(ProgramIdentity(QCoreApplication::applicationDirPath()), dialogs);
        registerScreens(w, &dm, &reports);
        pressEnterInEntryDialog(&w);
        w.show();
        QTRY_VERIFY(w.entryGranted());
        // Still the one message from start(): showing the window and passing the entry dialog
        // without a database adds none.
        QCOMPARE(dialogs.shown().size(), 1);
        button(w, "examsButton")->click();
        QWidget* screen = w.findScreen(QStringLiteral("KTTSNVFRM"));
        QVERIFY(screen);
        dialogs.expect(QString()); // a closed table, on its first use
        screen->findChild<QToolButton*>(QStringLiteral("newExamButton"))->click();
        QVERIFY(dialogs.shown().last().text.contains(QStringLiteral("TSnvTanim")));
        screen->close();
    }

    // Unlike the test before, the database file is there and opens; just one table is gone.
    // start() still returns false and names the table, and the window must remain usable up to the
    // point where that table is needed.
    void tableMissingLaterReportsOnUse()
    {
        ScriptedDialogs dialogs;
        TempDatabase db;
        QVERIFY(db.dropTable(QStringLiteral("SnvTanim")));
        dialogs.expect(QString());
        DataModule dm;
        QObject::connect(&dm, &DataModule::errorOccurred, &dm,
                         [&dialogs](const QString& text) { dialogs.reportError(text); });
        QVERIFY(!dm.start(db.programFolder()));
        QVERIFY(dialogs.shown().first().text.contains(QStringLiteral("SnvTanim"), Qt::CaseInsensitive));

        ReportModule reports(&dm);
        MainWindow w(ProgramIdentity(QCoreApplication::applicationDirPath()), dialogs);
        registerScreens(w, &dm, &reports);
        pressEnterInEntryDialog(&w);
        w.show();
        QTRY_VERIFY(w.entryGranted());
        button(w, "examsButton")->click();
        QWidget* screen = w.findScreen(QStringLiteral("KTTSNVFRM"));
        QVERIFY(screen);
        dialogs.expect(QString()); // the closed exams table, on its first use
        screen->findChild<QToolButton*>(QStringLiteral("newExamButton"))->click();
        QVERIFY(dialogs.shown().last().text.contains(QStringLiteral("TSnvTanim")));
        screen->close();
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
