// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The update check and download against a real HTTP server on 127.0.0.1: the check's outcomes,
// signed descriptions and files, the download sequence, replacing the program, and every way an
// update can fail without touching the installed files.
#include "UpdateFixture.h"
#include "logic/update/UpdateSession.h"
#include "logic/update/UpdateTexts.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

namespace {

// The signature is served under this same path with ".sig" added.
const QString descriptionPath = QStringLiteral("/velmora/velmoraunv.xml");

// Runs the sequence to its end: true when it closed normally, false at a dead end.
bool runToEnd(UpdateSession& session, QString* deadEndText = nullptr)
{
    // The spies are connected only now, after the caller's check(). That is early enough as long
    // as the caller has not run the event loop in between, since the sequence advances from there.
    QSignalSpy closed(&session, &UpdateSession::closeRequested);
    QSignalSpy stopped(&session, &UpdateSession::deadEnd);
    // Running out of the ten seconds also gives false and leaves deadEndText untouched. A test
    // that expects a dead end should therefore compare the text as well.
    if (!QTest::qWaitFor([&] { return !closed.isEmpty() || !stopped.isEmpty(); }, 10000))
        return false;
    if (deadEndText && !stopped.isEmpty())
        *deadEndText = stopped.first().first().toString();
    return !closed.isEmpty();
}

} // namespace

// check() fetches and verifies the description and returns its answer directly; if that is true,
// the download sequence has begun and needs the event loop to go on. The tests follow this order:
// publish, spoil something where needed, take a snapshot, call check(), then let runToEnd() or a
// spy drive the rest.
class TestUpdateSession : public QObject {
    Q_OBJECT

private slots:
    void newerVersionReplacesTheProgram();
    void checkOutcomes_data();
    void checkOutcomes();
    void refusedDescriptions_data();
    void refusedDescriptions();
    void entriesIntoTheDataFolderRefuseTheUpdate_data();
    void entriesIntoTheDataFolderRefuseTheUpdate();
    void filesWithoutMainProgram();
    void emptyUpdateClosesAtOnce();
    void failedUpdatesLeaveEveryFile_data();
    void failedUpdatesLeaveEveryFile();
    void unreachableServer_data();
    void unreachableServer();
    void slowServerKeepsToTheLimit_data();
    void slowServerKeepsToTheLimit();
    void cancelledTransfer();
    void redirects();
};

// The complete successful path, followed from the signals on one side and from the files on disk
// on the other.
void TestUpdateSession::newerVersionReplacesTheProgram()
{
    UpdateFixture f;
    const QByteArray v2 = f.description(2, {"velmoraunv.xml;velmoraunv.xml", "sounds/iyi.wav;ses/iyi.wav"},
                                        "velmora-v2;velmora.new");
    // These are the remote names; the description maps them to local ones, so sounds/iyi.wav
    // arrives as ses/iyi.wav.
    QVERIFY(f.publish(v2, {{"velmoraunv.xml", "[Update]\r\nVersiyon=2\r\n"},
                           {"sounds/iyi.wav", QByteArray(70000, 'w')},
                           {"velmora-v2", "program version 2"}}));
    UpdateSession session(f.options(1));
    // The spies come before check() so that the very first progress signals are recorded too.
    QSignalSpy names(&session, &UpdateSession::fileNameChanged);
    QSignalSpy overall(&session, &UpdateSession::overallProgressChanged);
    QSignalSpy bytes(&session, &UpdateSession::fileProgressChanged);
    QSignalSpy lines(&session, &UpdateSession::positionTextChanged);

    QVERIFY(session.check());
    QCOMPARE(session.publishedVersion(), 2);
    QVERIFY(session.statusText().startsWith(UpdateTexts::newVersion({})));
    // The digest was not in the text passed to publish(), which adds one to each entry before
    // signing. Finding it here shows that the status text carries the description as published.
    QVERIFY(session.statusText().contains(QLatin1String("sounds/iyi.wav;ses/iyi.wav;blake2b:")));
    QVERIFY(runToEnd(session));

    QCOMPARE(f.installed("velmora"), QByteArray("program version 2"));
    QCOMPARE(f.installed("velmoraunv.xml"), QByteArray("[Update]\r\nVersiyon=2\r\n"));
    QCOMPARE(f.installed("ses/iyi.wav"), QByteArray(70000, 'w')); // its folder made on the way
    QCOMPARE(f.launched, QStringList{f.programPath()});
    QVERIFY(session.restarted());
    // The position stops at the value for a started main program, the end of this path.
    QCOMPARE(session.position(), int(UpdateSession::mainProgramStarted));
    // Nothing left behind: no temporary names, no backup of the (not running) old program.
    QCOMPARE(f.snapshot().keys(), (QStringList{"ses", "ses/iyi.wav", "velmora", "velmoraunv.xml"}));

    // Each recorded signal is a list of arguments, and the name is the first one.
    QStringList shown;
    for (const auto& n : names)
        shown << n.first().toString();
    // Files appear under their local names in the order of the description. The main program comes
    // last and is announced by a waiting text, not by velmora.new.
    QCOMPARE(shown, (QStringList{"velmoraunv.xml", "ses/iyi.wav", UpdateTexts::mainProgramWait()}));
    // Two files and the main program give a maximum of 3, and the count runs from 0 to 3.
    QCOMPARE(overall.first(), (QVariantList{0, 3}));
    QCOMPARE(overall.last(), (QVariantList{3, 3}));
    // The arguments are the total and the bytes received. Any matching signal will do, since the
    // other transfers report through the same signal.
    QVERIFY(std::any_of(bytes.cbegin(), bytes.cend(),
                        [](const QVariantList& b) { return b[0].toLongLong() == 70000 && b[1] == 70000; }));
    // 70000 / 1024 = 68.359..., shown as 68,36 for both the total and the received amount once the
    // sound has arrived whole.
    QVERIFY(std::any_of(lines.cbegin(), lines.cend(), [](const QVariantList& l) {
        return l.first().toString() == QStringLiteral("Yükleniyor: 68,36 >> 68,36 Kb");
    }));
    QCOMPARE(lines.first().first().toString(), QStringLiteral("00 %"));
}

void TestUpdateSession::checkOutcomes_data()
{
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<int>("local");
    QTest::addColumn<bool>("newer");
    QTest::addColumn<QString>("status");
    // The port is known only after the fixture has started its server, so %1 stays open here and
    // is filled in by the test.
    const QString url = QStringLiteral("http://127.0.0.1:%1/velmora/velmoraunv.xml");
    QTest::newRow("equal") << QByteArray("[Update]\r\nVersiyon=5\r\n") << 5 << false
                           << UpdateTexts::upToDate();
    QTest::newRow("installed is newer")
        << QByteArray("[Update]\r\nVersiyon=5\r\n") << 6 << false << UpdateTexts::upToDate();
    QTest::newRow("published is newer")
        << QByteArray("[Update]\r\nVersiyon=5\r\n") << 4 << true << UpdateTexts::newVersion({});
    // Version 0 published against version 0 installed is not reported as up to date: the status
    // says that the page held no update values.
    QTest::newRow("version 0") << QByteArray("[Update]\r\nVersiyon=0\r\n") << 0 << false
                               << UpdateTexts::noUpdateValues(url);
    // The page has no version, which reads as 1. Compared with an installed 0 that is newer,
    // compared with the installed 1 of the next row it is not. publish() signs the page, so the
    // signature does not decide here.
    QTest::newRow("error page, no version installed")
        << QByteArray("<html>busy</html>") << 0 << true << UpdateTexts::newVersion({});
    QTest::newRow("error page, version 1 installed")
        << QByteArray("<html>busy</html>") << 1 << false << UpdateTexts::upToDate();
}

void TestUpdateSession::checkOutcomes()
{
    QFETCH(QByteArray, description);
    QFETCH(int, local);
    QFETCH(bool, newer);
    QFETCH(QString, status);
    UpdateFixture f;
    QVERIFY(f.publish(description, {}));
    UpdateSession session(f.options(local));
    QCOMPARE(session.check(), newer);
    // arg() is called only on a text with an open place, because Qt prints a warning when there is
    // none to fill.
    QCOMPARE(session.statusText(),
             status.contains(QLatin1String("%1")) ? status.arg(f.server.port()) : status);
    // The sequence starts from check() itself, and only for a newer version.
    QCOMPARE(session.sequenceRunning(), newer);
}

void TestUpdateSession::refusedDescriptions_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("unsigned") << "unsigned";
    QTest::newRow("signed with another key") << "other key";
    QTest::newRow("changed after signing") << "tampered";
    QTest::newRow("signature garbage") << "garbage";
}

// Each kind breaks the tie between description, signature and key in another place. All must end
// with the same status text and without a download.
void TestUpdateSession::refusedDescriptions()
{
    QFETCH(QString, kind);
    UpdateFixture f;
    // Version 9 is far above the installed 1, so the comparison of versions cannot be what stops
    // this update.
    QVERIFY(f.publish(f.description(9, {"evil.dll;evil.dll"}, "evil;velmora.new"),
                      {{"evil.dll", "MZ evil"}, {"evil", "evil program"}}));
    UpdateOptions o = f.options(1);
    // The changes come after publish(), so everything else stays valid. In the tampered case the
    // old signature is still served beside a description that now says version 10.
    if (kind == QLatin1String("unsigned"))
        f.server.remove(QStringLiteral("/velmora/velmoraunv.xml.sig"));
    else if (kind == QLatin1String("other key"))
        o.publicKey = UpdateCrypto::makeKeyPair().publicKey; // signed with a key not trusted here
    else if (kind == QLatin1String("tampered"))
        f.server.serve(descriptionPath,
                       QByteArray(f.publishedDescription).replace("Versiyon=9", "Versiyon=10"));
    else
        f.server.serve(QStringLiteral("/velmora/velmoraunv.xml.sig"), QByteArray("AAAA"));
    // Taken before the session exists, so anything written during the check itself would show up
    // in the comparison.
    const auto before = f.snapshot();
    UpdateSession session(o);
    // Connected before check(), so a download started from within it would be noticed as well.
    QSignalSpy fileStarted(&session, &UpdateSession::fileNameChanged);
    QVERIFY(!session.check());
    QCOMPARE(session.statusText(), UpdateTexts::notSigned());
    QVERIFY(!session.sequenceRunning());
    // A download begun anyway would ask for its first file on one of the sequence's next steps.
    QVERIFY(!fileStarted.wait(5 * o.tickMs));
    QCOMPARE(fileStarted.count(), 0);
    QCOMPARE(f.snapshot(), before);
    // Quiet signals alone would not rule out a request made without announcing a file name, so the
    // server's own record is examined too.
    QVERIFY(!f.server.requests().contains(QStringLiteral("/files/evil.dll")));
}

// Each row holds one entry that leads into the Data folder, some beside harmless ones. refused
// repeats the path letter for letter, since the message must name it as the description wrote it.
void TestUpdateSession::entriesIntoTheDataFolderRefuseTheUpdate_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("mainProgram");
    QTest::addColumn<QString>("refused"); // the local path named
    QTest::newRow("the database") << QStringList{"a.txt;a.txt", "v2/x;Data/velmora.db"} << "" << "Data/velmora.db";
    QTest::newRow("the backups, other case and separators")
        << QStringList{"v2/x;data\\Yedek\\velmora-20990101-000000.db"} << "" << "data\\Yedek\\velmora-20990101-000000.db";
    QTest::newRow("the server settings, Windows spelling")
        << QStringList{"v2/x;./DATA. /sunucu.ini"} << "" << "./DATA. /sunucu.ini";
    // The main program is listed apart from the files, so it needs a row of its own to show that
    // the same rule is applied to it.
    QTest::newRow("the main program") << QStringList{"a.txt;a.txt"} << "v2/x;Data/velmora.lock" << "Data/velmora.lock";
}

// A signed description whose entry writes into the Data folder is refused whole: no file of it is
// fetched, the database and everything beside it stay as they were.
void TestUpdateSession::entriesIntoTheDataFolderRefuseTheUpdate()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, mainProgram);
    QFETCH(QString, refused);
    UpdateFixture f;
    QVERIFY(f.write(f.programFolder() + "Data/velmora.db", "the school's results"));
    // Rows without a main program get the ordinary one, which leaves the entry under test as the
    // only reason for a refusal.
    QVERIFY(f.publish(f.description(2, entries, mainProgram.isEmpty() ? "velmora-v2;velmora.new" : mainProgram),
                      {{"a.txt", "A"}, {"v2/x", "an empty database"}, {"velmora-v2", "program version 2"}}));
    const auto before = f.snapshot();
    const UpdateOptions o = f.options(1);
    UpdateSession session(o);
    QStringList errors;
    // Collected directly, so the test can require exactly one message for the whole refused
    // update.
    connect(&session, &UpdateSession::errorOccurred, this, [&errors](const QString& e) { errors << e; });
    QSignalSpy fileStarted(&session, &UpdateSession::fileNameChanged);
    QVERIFY(!session.check());
    QCOMPARE(session.statusText(), UpdateTexts::dataFolderEntry(refused));
    QCOMPARE(errors.size(), 1);
    QVERIFY(!session.sequenceRunning());
    // A download begun anyway would ask for its first file on one of the sequence's next steps.
    QVERIFY(!fileStarted.wait(5 * o.tickMs));
    QCOMPARE(fileStarted.count(), 0);
    QCOMPARE(f.snapshot(), before);
    // The description and its signature may be requested; anything under /files/ would mean that a
    // download had begun.
    for (const QString& request : f.server.requests())
        QVERIFY2(!request.startsWith(QStringLiteral("/files/")), qPrintable(request));
    QVERIFY(f.launched.isEmpty());
}

void TestUpdateSession::filesWithoutMainProgram()
{
    UpdateFixture f;
    // An older file stands at the target, so this also covers overwriting, not only adding.
    QVERIFY(f.write(f.programFolder() + "form/unv25.pdf", "old form"));
    // Dosya numbers with gaps and an entry with extra fields are read as the maker wrote them.
    QByteArray text = f.description(3, {}, {});
    // This relies on the generated text ending inside its [Files] section. The numbers 4 and 9
    // have no neighbours, and both entries must still be found.
    text += "Dosya4=forms/25.pdf;form/unv25.pdf\r\nDosya9=readme.txt;OKUBENI.txt\r\n";
    QVERIFY(f.publish(text, {{"forms/25.pdf", "new form"}, {"readme.txt", "oku"}}));
    UpdateSession session(f.options(2));
    QVERIFY(session.check());
    QVERIFY(runToEnd(session));
    QCOMPARE(f.installed("form/unv25.pdf"), QByteArray("new form"));
    QCOMPARE(f.installed("OKUBENI.txt"), QByteArray("oku"));
    // The program placed by the fixture is still there. Without a main program entry nothing is
    // replaced, started or reported as restarted.
    QCOMPARE(f.installed("velmora"), QByteArray("program version 1"));
    QVERIFY(f.launched.isEmpty());
    QVERIFY(!session.restarted());
}

// A newer version with no files and no main program is still an update: check() says yes, and the
// sequence then closes normally without naming a file.
void TestUpdateSession::emptyUpdateClosesAtOnce()
{
    UpdateFixture f;
    QVERIFY(f.publish(f.description(2, {}), {}));
    UpdateSession session(f.options(1));
    QVERIFY(session.check());
    QSignalSpy names(&session, &UpdateSession::fileNameChanged);
    QVERIFY(runToEnd(session));
    QVERIFY(names.isEmpty());
    QVERIFY(f.launched.isEmpty());
}

// The expected text names the local path and the kind of failure: refused for a digest that does
// not fit, transfer failed for a missing file, not written for a target that cannot be used.
void TestUpdateSession::failedUpdatesLeaveEveryFile_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("deadEnd");
    QTest::newRow("a file changed on the server")
        << "tampered file" << UpdateTexts::fileRefused("ses/iyi.wav");
    QTest::newRow("the main program changed on the server")
        << "tampered program" << UpdateTexts::fileRefused("velmora.new");
    QTest::newRow("a file missing on the server")
        << "missing file" << UpdateTexts::transferFailed("ses/iyi.wav");
    QTest::newRow("a target that cannot be written")
        << "unwritable" << UpdateTexts::fileNotWritten("deep/er/file.txt");
    QTest::newRow("a target that is a folder") << "folder" << UpdateTexts::fileNotWritten("ses/iyi.wav");
}

// All rows must leave the folder exactly as it was, however far the update had come. This holds
// only if no installed file is touched before everything has arrived and been checked.
void TestUpdateSession::failedUpdatesLeaveEveryFile()
{
    QFETCH(QString, fault);
    QFETCH(QString, deadEnd);
    UpdateFixture f;
    // The first entry of the update replaces this very file. If files were put in place as they
    // arrived, version 2 would stand here after a later failure, and the snapshots would differ.
    QVERIFY(f.write(f.programFolder() + "velmoraunv.xml", "[Update]\r\nVersiyon=1\r\n"));
    QStringList entries{"velmoraunv.xml;velmoraunv.xml", "sounds/iyi.wav;ses/iyi.wav"};
    if (fault == QLatin1String("unwritable"))
        entries << "file.txt;deep/er/file.txt"; // only one folder level is made
    // A folder occupies the name the sound file needs. It is made before the snapshot, so it
    // belongs to the state that must survive.
    if (fault == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(f.programFolder() + "ses/iyi.wav"));
    QVERIFY(f.publish(f.description(2, entries, "velmora-v2;velmora.new"),
                      {{"velmoraunv.xml", "[Update]\r\nVersiyon=2\r\n"},
                       {"sounds/iyi.wav", "new sound"},
                       {"file.txt", "x"},
                       {"velmora-v2", "program version 2"}}));
    // The server's copy is changed only after publish(), so the signed digests still describe the
    // original bytes.
    if (fault == QLatin1String("tampered file"))
        f.server.serve(QStringLiteral("/files/sounds/iyi.wav"), QByteArray("new sound, changed"));
    // The program is the last item, so in this row the other files have already come through
    // intact and must still not be kept.
    if (fault == QLatin1String("tampered program"))
        f.server.serve(QStringLiteral("/files/velmora-v2"), QByteArray("program version 2 with a virus"));
    if (fault == QLatin1String("missing file"))
        f.server.remove(QStringLiteral("/files/sounds/iyi.wav"));
    const auto before = f.snapshot();

    UpdateSession session(f.options(1));
    QVERIFY(session.check());
    QString text;
    QVERIFY(!runToEnd(session, &text));
    // This also tells a real dead end from a timeout in runToEnd(), which would leave the text
    // empty.
    QCOMPARE(text, deadEnd);
    QVERIFY(!session.sequenceRunning());
    QCOMPARE(f.snapshot(), before);
    QVERIFY(f.launched.isEmpty());
}

void TestUpdateSession::unreachableServer_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("nobody listens") << false;
    QTest::newRow("the server never answers") << true;
}

void TestUpdateSession::unreachableServer()
{
    QFETCH(bool, silent);
    UpdateFixture f;
    UpdateOptions o = f.options(1);
    if (silent) {
        // The fourth value makes the server take the request and never reply, so only the time
        // limit can end the check.
        f.server.serve(descriptionPath, QList<LocalHttpServer::Response>{{200, {}, {}, true, 0}});
    } else {
        // Listening briefly yields a port that was free a moment ago. The server is destroyed at
        // the end of this block, so nobody listens there when the session connects.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        o.descriptionUrl =
            UpdateOptions::descriptionUrlFor(QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
    }
    // Short, so that the silent row does not slow the test; the 5000 ms allowed below leave ample
    // room for a busy machine.
    o.descriptionTimeLimitMs = 800;
    QElapsedTimer clock;
    clock.start();
    UpdateSession session(o);
    QVERIFY(!session.check());
    QVERIFY2(clock.elapsed() < 5000, "start-up waited past the limit");
    QCOMPARE(session.statusText(), UpdateTexts::cannotConnect());
    // Both rows end in the same state and with the same text: a refused connection is not told
    // apart from silence.
    QCOMPARE(session.lastState(), HttpTransfer::State::Canceled);
}

void TestUpdateSession::slowServerKeepsToTheLimit_data()
{
    // -1 stands for no answer at all, 0 for a normal answer and a positive number for the pause in
    // milliseconds between bytes.
    QTest::addColumn<int>("descriptionTrickleMs");
    QTest::addColumn<bool>("signatureSilent");
    QTest::newRow("the description never comes") << -1 << false;
    // Here the server keeps sending, so the check must be bounded by its total time and not just
    // by how long the line is silent.
    QTest::newRow("the description trickles in a byte at a time") << 300 << false;
    QTest::newRow("the description comes, its signature never") << 0 << true;
}

// The start waits for the check no longer than the program's own limit, whatever the server does,
// counted over the whole check (both pages), with the program's own limits.
void TestUpdateSession::slowServerKeepsToTheLimit()
{
    QFETCH(int, descriptionTrickleMs);
    QFETCH(bool, signatureSilent);
    UpdateFixture f;
    QVERIFY(f.publish(f.description(2, {}), {}));
    if (descriptionTrickleMs != 0) {
        // For -1 the silent flag is set and qMax() turns the pause into 0; for 300 the flag is off
        // and the pause stays 300.
        f.server.serve(descriptionPath, QList<LocalHttpServer::Response>{
                                            {200, f.publishedDescription, {}, descriptionTrickleMs < 0,
                                             qMax(0, descriptionTrickleMs)}});
    }
    if (signatureSilent) {
        f.server.serve(descriptionPath + QStringLiteral(".sig"),
                       QList<LocalHttpServer::Response>{{200, {}, {}, true, 0}});
    }
    UpdateOptions o = f.options(1);
    // Default-constructed options hold the program's own limits. They replace the fixture's fast
    // ones, which would make the check give up early and prove nothing.
    const UpdateOptions shipped;
    o.descriptionTimeLimitMs = shipped.descriptionTimeLimitMs;
    o.inactivityLimitMs = shipped.inactivityLimitMs;
    QElapsedTimer clock;
    clock.start();
    UpdateSession session(o);
    QVERIFY(!session.check());
    const qint64 took = clock.elapsed();
    qInfo("the check gave up after %lld ms (limit %d ms)", took, shipped.descriptionTimeLimitMs);
    // The extra 1000 ms covers scheduling. A signature fetch that started the limit afresh would
    // be in danger of exceeding it.
    QVERIFY2(took < shipped.descriptionTimeLimitMs + 1000, "the check outlasted its limit");
    QCOMPARE(session.lastState(), HttpTransfer::State::Canceled);
    QVERIFY(!session.sequenceRunning());
}

void TestUpdateSession::cancelledTransfer()
{
    UpdateFixture f;
    QVERIFY(f.publish(f.description(2, {"a.txt;a.txt", "b.txt;b.txt"}, "velmora-v2;velmora.new"),
                      {{"a.txt", "A"}, {"b.txt", "B"}, {"velmora-v2", "program version 2"}}));
    // The second file is never answered, so the sequence stands still in the middle: a.txt is
    // done, b.txt is under way and the main program has not begun.
    f.server.serve(QStringLiteral("/files/b.txt"), QList<LocalHttpServer::Response>{{200, {}, {}, true, 0}});
    const auto before = f.snapshot();
    const UpdateOptions o = f.options(1);
    UpdateSession session(o);
    QVERIFY(session.check());
    // Waiting for the server to see the request makes sure that cancel() meets a running transfer,
    // not a pause between two files.
    QVERIFY(
        QTest::qWaitFor([&] { return f.server.requests().contains(QStringLiteral("/files/b.txt")); }, 5000));
    QCOMPARE(session.lastState(), HttpTransfer::State::Busy);
    // Connected only now, so that the names of a.txt and b.txt are not counted; any signal from
    // here on would mean that the sequence went on.
    QSignalSpy nextFile(&session, &UpdateSession::fileNameChanged);
    session.cancel();
    // The state changes within cancel() itself, with no need to run the event loop first.
    QCOMPARE(session.lastState(), HttpTransfer::State::Canceled);
    // A sequence still going would start the main program's transfer on one of its next steps.
    QVERIFY(!nextFile.wait(5 * o.tickMs + o.mainProgramDelayMs));
    QCOMPARE(nextFile.count(), 0);
    QVERIFY(!session.sequenceRunning());
    QCOMPARE(f.snapshot(), before); // a.txt had arrived, but is not kept
    QVERIFY(f.launched.isEmpty());
}

void TestUpdateSession::redirects()
{
    UpdateFixture f;
    QVERIFY(f.publish(f.description(2, {}), {}));
    // Within the same server a redirect is followed.
    f.server.serve(QStringLiteral("/velmora/velmoraunv.xml.sig"),
                   QList<LocalHttpServer::Response>{{302, {}, "/moved.sig", false, 0}});
    // The same signature under another path, so the check can succeed only by following the
    // redirect.
    f.server.serve(QStringLiteral("/moved.sig"), f.publishedSignature);
    UpdateSession probe(f.options(1));
    QVERIFY(probe.check());
    // The successful check has started the update's sequence. Without this it would go on running
    // while the second session is tested.
    probe.cancel();

    // To another host (the same machine under another name) it is refused as our own failure.
    const QByteArray elsewhere =
        QStringLiteral("http://localhost:%1/velmora/velmoraunv.xml").arg(f.server.port()).toUtf8();
    f.server.serve(descriptionPath, QList<LocalHttpServer::Response>{{301, {}, elsewhere, false, 0}});
    UpdateSession session(f.options(1));
    QSignalSpy errors(&session, &UpdateSession::errorOccurred);
    QVERIFY(!session.check());
    // Failed, where an unreachable or silent server gives Canceled. The status text is the same
    // for both, so the state and the error signal are what tell them apart.
    QCOMPARE(session.lastState(), HttpTransfer::State::Failed);
    QCOMPARE(session.statusText(), UpdateTexts::cannotConnect());
    QCOMPARE(errors.size(), 1);
    // The message names the host the redirect pointed to, which the general status text does not.
    QVERIFY(errors.first().first().toString().contains(QLatin1String("localhost")));
}

// The server and the session need an event loop but no windows, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestUpdateSession)
#include "tst_update_session.moc"
