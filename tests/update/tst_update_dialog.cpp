// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The update dialog as the start-up shows it: it appears only for a newer version, fetches the
// description again, shows its progress, closes itself when the program was replaced, and offers
// "Kapat" at a dead end.
#include "ScriptedDialogs.h"
#include "UpdateFixture.h"
#include "screens/update/StartupUpdateCheck.h"
#include "screens/update/UpdateDialog.h"
#include "logic/update/UpdateTexts.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Calls `act` with the update dialog once it is open (it runs in a modal loop of its own); the
// watch ends with `owner`, a guard local to the test.
void whenDialogOpens(QObject* owner, std::function<void(QDialog*)> act)
{
    // Making the timer a child of owner means that a test which returns early, or whose dialog
    // never opens, destroys it together with its guard, so act cannot run after the test's locals
    // are gone.
    auto* poll = new QTimer(owner);
    poll->setInterval(10);
    // The timeouts are delivered by the dialog's own modal loop while the code under test is still
    // blocked in it. Until a modal window is up, activeModalWidget() gives null, the cast gives
    // null too and the tick does nothing.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            // Stopped before act runs, since act may process events itself and another tick would
            // then call it a second time. The timer is emitting the signal being handled, so it is
            // released with deleteLater() and not deleted on the spot.
            poll->stop();
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start();
}

} // namespace

// runUpdateCheck() returns only after a dialog it opened has closed. Each test therefore plants
// its observer with whenDialogOpens() first, copies what it sees into locals while the dialog
// lives, and compares them afterwards.
class TestUpdateDialog : public QObject {
    Q_OBJECT

private slots:
    void newVersionInstalledAndStarted();
    void noDialogWithoutNewerVersion();
    void noServerNoCheck();
    void deadEndOffersClose_data();
    void deadEndOffersClose();
    void ownFailureShowsItsText();
};

void TestUpdateDialog::newVersionInstalledAndStarted()
{
    QObject guard;
    ScriptedDialogs messages;
    UpdateFixture f;
    // The first fetch lists one file; the dialog's own fetch lists two, and those are downloaded.
    QVERIFY(f.publish(f.description(2, {"a.txt;a.txt"}, "velmora-v2;velmora.new"),
                      {{"a.txt", "A"}, {"velmora-v2", "program version 2"}}));
    // The next publish() overwrites both the fixture's fields and the pages served, so the first
    // pair has to be kept here to be served again below.
    const QByteArray first = f.publishedDescription;
    const QByteArray firstSignature = f.publishedSignature;
    QVERIFY(f.publish(f.description(2, {"a.txt;a.txt", "b.txt;b/b.txt"}, "velmora-v2;velmora.new"),
                      {{"a.txt", "A"}, {"b.txt", "B"}, {"velmora-v2", "program version 2"}}));
    // The responses are used in order: the start-up check gets the first, the dialog's own fetch
    // the second. The signature list must follow the same order, because a signature fits only the
    // exact bytes it was made for.
    f.server.serve(
        QStringLiteral("/velmora/velmoraunv.xml"),
        QList<LocalHttpServer::Response>{{200, first, {}, false, 0}, {200, f.publishedDescription, {}, false, 0}});
    f.server.serve(QStringLiteral("/velmora/velmoraunv.xml.sig"),
                   QList<LocalHttpServer::Response>{{200, firstSignature, {}, false, 0},
                                                    {200, f.publishedSignature, {}, false, 0}});

    QString name, caption;
    QSize size;
    bool buttonsHidden = false;
    int overallMaximum = 0;
    QStringList fileLabels;
    // Capturing by reference is sound because the callback runs inside runUpdateCheck() below,
    // while these locals still exist. Values are copied out since the dialog may be gone when they
    // are compared.
    whenDialogOpens(&guard, [&](QDialog* dialog) {
        name = dialog->objectName();
        caption = dialog->windowTitle();
        size = dialog->size();
        buttonsHidden = !dialog->findChild<QPushButton*>(QStringLiteral("installButton"))->isVisible() &&
                        !dialog->findChild<QPushButton*>(QStringLiteral("closeButton"))->isVisible();
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("fileLabel"));
        auto* overall = dialog->findChild<QProgressBar*>(QStringLiteral("overallProgress"));
        // As a child of the dialog the watch keeps sampling until the dialog goes away and needs
        // no stopping.
        auto* watch = new QTimer(dialog);
        // label and overall are captured by value: they are locals of the opening callback, which
        // returns before the first tick. The default reference capture would leave the ticks with
        // dangling pointers.
        connect(watch, &QTimer::timeout, dialog, [&, label, overall] {
            overallMaximum = overall->maximum();
            if (fileLabels.isEmpty() || fileLabels.last() != label->text())
                fileLabels << label->text();
        });
        watch->start(1);
    });
    // True means that the program was replaced and the new one started, which the comparisons on
    // disk and on launched confirm.
    QVERIFY(runUpdateCheck(f.options(1), messages));
    QCOMPARE(name, QStringLiteral("UpdateFrm"));
    QCOMPARE(caption, UpdateTexts::caption());
    QCOMPARE(size, QSize(385, 133));
    QVERIFY(buttonsHidden);
    // Two files and the main program make 3 steps. Had the dialog used the first description, with
    // its single file, the maximum would be 2.
    QCOMPARE(overallMaximum, 3);
    // b/b.txt stands only in the second description, so seeing its name proves that the list came
    // from the dialog's own fetch.
    QVERIFY(fileLabels.contains(QStringLiteral("b/b.txt")));
    QCOMPARE(f.installed("b/b.txt"), QByteArray("B"));
    // The entry's local name is velmora.new, yet the new bytes are found under velmora: the
    // downloaded file took the installed program's place.
    QCOMPARE(f.installed("velmora"), QByteArray("program version 2"));
    QCOMPARE(f.launched, QStringList{f.programPath()});
    QVERIFY(messages.texts().isEmpty());
}

// Published and installed version are both 3, and an equal version does not count as newer.
void TestUpdateDialog::noDialogWithoutNewerVersion()
{
    QObject guard;
    ScriptedDialogs messages;
    UpdateFixture f;
    QVERIFY(f.publish(f.description(3, {"a.txt;a.txt"}), {{"a.txt", "A"}}));
    bool opened = false;
    whenDialogOpens(&guard, [&](QDialog* d) {
        opened = true;
        // Without this, a dialog that did open would keep its modal loop running and the test
        // would hang instead of failing.
        d->reject();
    });
    // The dialog is modal and shown inside the check: had it opened, the poll above saw it there.
    QVERIFY(!runUpdateCheck(f.options(3), messages));
    QVERIFY(!opened);
    QVERIFY(f.installed("a.txt").isEmpty());
}

// With no server named, the check ends before any network access. The fixture's server is running
// all the same, so its empty request list shows that nothing was sent.
void TestUpdateDialog::noServerNoCheck()
{
    UpdateFixture f;
    UpdateOptions o = f.options(1);
    o.descriptionUrl = UpdateOptions::descriptionUrlFor(QString());
    ConsoleDialogs messages;
    QVERIFY(!runUpdateCheck(o, messages));
    QVERIFY(f.server.requests().isEmpty());
}

// fault picks the branch in the test and shown is the text expected in the file label. "withdrawn"
// is not compared by name there; it takes the final else.
void TestUpdateDialog::deadEndOffersClose_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("shown");
    QTest::newRow("forged main program")
        << "forged" << UpdateTexts::fileRefused(QStringLiteral("velmora.new"));
    QTest::newRow("the dialog's own fetch fails")
        << "second fetch" << QStringLiteral("Web sitesine bağlanılamıyor!");
    QTest::newRow("the dialog's own fetch is no longer newer")
        << "withdrawn" << QStringLiteral("Program Zaten Güncel");
}

// Every row lets the start-up check succeed so that the dialog opens, and then makes something
// fail inside it. The dialog must show the reason, offer its close button and leave the
// installation as it was.
void TestUpdateDialog::deadEndOffersClose()
{
    QFETCH(QString, fault);
    QFETCH(QString, shown);
    QObject guard;
    ScriptedDialogs messages;
    UpdateFixture f;
    QVERIFY(f.publish(f.description(2, {"a.txt;a.txt"}, "velmora-v2;velmora.new"),
                      {{"a.txt", "A"}, {"velmora-v2", "program version 2"}}));
    // Kept for the withdrawn case, whose second publish() replaces the newer description and its
    // signature.
    const QByteArray newer = f.publishedDescription;
    const QByteArray newerSignature = f.publishedSignature;
    if (fault == QLatin1String("forged")) {
        // Replaced after publish(), so the signed description stays valid while its digest no
        // longer fits the bytes. The update therefore gets as far as the downloaded file before it
        // is refused.
        f.server.serve(QStringLiteral("/files/velmora-v2"), QByteArray("forged program"));
    } else if (fault == QLatin1String("second fetch")) {
        f.server.serve(QStringLiteral("/velmora/velmoraunv.xml"),
                       QList<LocalHttpServer::Response>{{200, newer, {}, false, 0}, {503, "busy", {}, false, 0}});
    } else {
        // Version 1 equals the installed version. The first fetch still announces version 2 and
        // opens the dialog; the second one, properly signed, finds nothing newer.
        QVERIFY(f.publish(f.description(1, {}), {}));
        f.server.serve(QStringLiteral("/velmora/velmoraunv.xml"),
                       QList<LocalHttpServer::Response>{{200, newer, {}, false, 0},
                                                        {200, f.publishedDescription, {}, false, 0}});
        f.server.serve(QStringLiteral("/velmora/velmoraunv.xml.sig"),
                       QList<LocalHttpServer::Response>{{200, newerSignature, {}, false, 0},
                                                        {200, f.publishedSignature, {}, false, 0}});
    }
    const auto before = f.snapshot();
    QString shownText;
    bool escapeIgnored = false;
    whenDialogOpens(&guard, [&](QDialog* dialog) {
        auto* close = dialog->findChild<QPushButton*>(QStringLiteral("closeButton"));
        auto* poll = new QTimer(dialog);
        // A hidden close button means that the update is still going, so the tick tries Escape.
        // Once the button is visible the dead end is reached, and the tick reads the text and
        // leaves.
        connect(poll, &QTimer::timeout, dialog, [&, dialog, close, poll] {
            if (!close->isVisible()) {
                QTest::keyClick(dialog, Qt::Key_Escape); // no way out while the download runs
                escapeIgnored = dialog->isVisible();
                return;
            }
            poll->stop();
            shownText = dialog->findChild<QLabel*>(QStringLiteral("fileLabel"))->text();
            // This click ends the modal loop. Without it runUpdateCheck() would not return.
            close->click();
        });
        poll->start(5);
    });
    QVERIFY(!runUpdateCheck(f.options(1), messages));
    // Only this case downloads a file. The other two stop at the second description, perhaps
    // before a tick has found the button hidden, so Escape may never have been tried.
    if (fault == QLatin1String("forged"))
        QVERIFY(escapeIgnored);
    QCOMPARE(shownText, shown);
    // The equal snapshot also shows that the refused velmora.new was not left in the program
    // folder.
    QCOMPARE(f.snapshot(), before);
    QCOMPARE(f.launched, QStringList());
}

void TestUpdateDialog::ownFailureShowsItsText()
{
    ScriptedDialogs messages;
    UpdateFixture f;
    // 300 * 1024 is 307200 bytes, more than a description may have. The fetch ends on size alone,
    // so neither a signature nor valid content is needed.
    const QByteArray big(300 * 1024, 'x');
    f.server.serve(QStringLiteral("/velmora/velmoraunv.xml"), big);
    // The message has to be announced before the check runs; allConsumed() then shows that it
    // really appeared.
    messages.expect(
        UpdateTexts::tooLarge(f.server.url(QStringLiteral("/velmora/velmoraunv.xml")).toString()));
    QVERIFY(!runUpdateCheck(f.options(1), messages));
    QVERIFY(messages.allConsumed());
}

QTEST_MAIN(TestUpdateDialog)
#include "tst_update_dialog.moc"
