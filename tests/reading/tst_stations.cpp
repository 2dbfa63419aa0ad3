// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Several reading stations on one database: both pre-fill the same exam, both read one student's
// sheet, one deletes every result while the other scans, and (on a server) one sees the rows the
// other wrote and a station that loses the server stops and goes on when it is back. Each station
// is a data module with its own connection; the simultaneous cases run them on threads of their own.
#include "ScanningFixture.h"

#include "data/DataModule.h"
#include "data/DataTexts.h"
#include "reading/ReadingTexts.h"
#include "reading/ScanningSession.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

using Outcome = ScanningSession::StepOutcome;

namespace {

// A second station on the same installation: its own data module and connection.
struct Station {
    std::unique_ptr<DataModule> dm;
    std::unique_ptr<ScanningSession> session;
    QStringList errors;

    explicit Station(const QString& programFolder)
        : dm(std::make_unique<DataModule>())
    {
        QObject::connect(dm.get(), &DataModule::errorOccurred, dm.get(),
                         [this](const QString& text) { errors << text; });
        started = dm->start(programFolder);
        session = std::make_unique<ScanningSession>(dm.get());
    }
    ~Station()
    {
        session.reset();
        dm.reset();
    }
    bool started = false;

    bool begin()
    {
        return session->chooseSubject(ScanningFixture::subject()) &&
               session->chooseExam(ScanningFixture::examCode()) &&
               session->start().outcome == ScanningSession::StartOutcome::Started;
    }
    ScanningSession::Step read(const QImage& frame)
    {
        return session->processFrame(frame, session->settingsFromTable(0, 0), 20);
    }
};

// Runs the work on two threads at once, each with a station of its own, and waits for both.
void onTwoThreads(const QString& programFolder, const std::function<void(Station&, int)>& work)
{
    std::atomic<int> ready{0};
    auto body = [&](int index) {
        Station station(programFolder);
        ++ready;
        while (ready < 2) // both connected before either writes
            QThread::yieldCurrentThread();
        work(station, index);
    };
    std::unique_ptr<QThread> first(QThread::create(body, 0));
    std::unique_ptr<QThread> second(QThread::create(body, 1));
    first->start();
    second->start();
    first->wait();
    second->wait();
}

QString answersWithWrong(int wrong)
{
    QString answers = ScanningFixture::keyA();
    for (int i = 0; i < wrong; ++i)
        answers[i] = answers[i] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    return answers;
}

} // namespace

class TestStations : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> db;
    DataModule* dm() const { return db->dm(); }
    QVariant stored(const QString& sql) const { return TempDatabase::value(dm(), sql); }
    int resultRows() { return stored(QStringLiteral("SELECT count(*) FROM SnvSonuc")).toInt(); }
    int distinctStudents()
    {
        return stored(QStringLiteral(
                          "SELECT count(*) FROM (SELECT DISTINCT Ders, SinavKd, OgrNo FROM SnvSonuc) k"))
            .toInt();
    }

private slots:
    void init()
    {
        db = std::make_unique<TempDatabase>();
        QVERIFY(db->start());
        ScanningFixture::addExam(*dm());
        ScanningFixture::addStudents(*dm(), 8);
    }
    void cleanup() { db.reset(); }

    void bothStationsPrefillOneAfterTheOther()
    {
        Station a(db->programFolder()), b(db->programFolder());
        QVERIFY(a.started && b.started);
        QVERIFY(a.session->chooseSubject(ScanningFixture::subject()));
        QVERIFY(a.session->chooseExam(ScanningFixture::examCode()));
        QVERIFY(b.session->chooseSubject(ScanningFixture::subject()));
        QVERIFY(b.session->chooseExam(ScanningFixture::examCode()));
        // B chose before A's rows existed: its table object does not hold them.
        QCOMPARE(a.session->start().prefilled, 8);
        QCOMPARE(b.session->start().prefilled, 0);
        QCOMPARE(resultRows(), 8);
        QCOMPARE(b.session->results()->recordCount(), 8);
        QVERIFY(a.errors.isEmpty() && b.errors.isEmpty());
    }

    void bothStationsPrefillAtOnce()
    {
        std::atomic<int> prefilled{0};
        std::atomic<int> failures{0};
        onTwoThreads(db->programFolder(), [&](Station& s, int) {
            if (!s.started || !s.begin())
                ++failures;
            prefilled += s.session->results()->recordCount() == 8 ? 0 : 100; // each sees every row
            failures += int(s.errors.size());
        });
        QCOMPARE(failures.load(), 0);
        QCOMPARE(prefilled.load(), 0);
        QCOMPARE(resultRows(), 8);
        QCOMPARE(distinctStudents(), 8);
    }

    void oneStudentReadOnTwoStations()
    {
        Station a(db->programFolder()), b(db->programFolder());
        QVERIFY(a.begin() && b.begin());
        const auto first = a.read(ScanningFixture::sheet(3, QLatin1Char('A'), answersWithWrong(2)));
        const auto second = b.read(ScanningFixture::sheet(3, QLatin1Char('A'), answersWithWrong(5)));
        QCOMPARE(first.outcome, Outcome::Stored);
        QCOMPARE(second.outcome, Outcome::Stored);
        QVERIFY(!first.appended && !second.appended); // both overwrote the pre-filled row
        QCOMPARE(resultRows(), 8);
        QCOMPARE(stored(QStringLiteral("SELECT Y FROM SnvSonuc WHERE OgrNo = 3")).toInt(),
                 5); // the later read
    }

    void oneStudentWrittenOnTwoStationsAtOnce()
    {
        // Without a pre-fill, so that both stations race to append the same row: it is made once
        // and every later write overwrites it.
        std::atomic<int> appended{0};
        std::atomic<int> failures{0};
        constexpr int writes = 60;
        onTwoThreads(db->programFolder(), [&](Station& s, int index) {
            DataTable* results = s.dm->results;
            for (int i = 0; i < writes; ++i) {
                bool made = false;
                const QList<DataTable::Value> row{{u"Ders", ScanningFixture::subject()},
                                                  {u"SinavKd", ScanningFixture::examCode()},
                                                  {u"OgrNo", 5},
                                                  {u"D", index * 100 + i},
                                                  {u"Puan", 1}};
                if (!results->writeByKey(row, DataTable::Overwrite::Yes, &made))
                    ++failures;
                appended += made ? 1 : 0;
            }
            failures += int(s.errors.size());
        });
        QCOMPARE(failures.load(), 0);
        QCOMPARE(appended.load(), 1);
        QCOMPARE(resultRows(), 1);
        const int last = stored(QStringLiteral("SELECT D FROM SnvSonuc")).toInt();
        QVERIFY2(last == writes - 1 || last == 100 + writes - 1, qPrintable(QString::number(last)));
    }

    void deleteAllOnOneStationWhileTheOtherScans()
    {
        Station a(db->programFolder()), b(db->programFolder());
        QVERIFY(a.begin() && b.begin());
        QCOMPARE(a.read(ScanningFixture::sheet(1, QLatin1Char('A'), answersWithWrong(1))).outcome,
                 Outcome::Stored);
        QCOMPARE(a.read(ScanningFixture::sheet(2, QLatin1Char('A'), answersWithWrong(1))).outcome,
                 Outcome::Stored);
        b.session->stop();
        QVERIFY(b.session->deleteAllResults());
        QCOMPARE(resultRows(), 0);
        // A goes on: the next sheet makes its row anew (the pre-fill is not repeated until a start).
        const auto after = a.read(ScanningFixture::sheet(3, QLatin1Char('A'), answersWithWrong(1)));
        QCOMPARE(after.outcome, Outcome::Stored);
        QVERIFY(after.appended);
        QCOMPARE(resultRows(), 1);
        QCOMPARE(stored(QStringLiteral("SELECT OgrNo FROM SnvSonuc")).toInt(), 3);
        QCOMPARE(a.session->results()->recordCount(), 1); // the grid holds what the database holds
        QCOMPARE(a.session->counterText(), ReadingTexts::counter(1, 1));
        QVERIFY(a.errors.isEmpty() && b.errors.isEmpty());
    }

    void rowsOfAnotherStationShowHere()
    {
        if (!dm()->isServer())
            QSKIP("one station writes an SQLite file; the server tells the others of changes");
        Station a(db->programFolder()), b(db->programFolder());
        QVERIFY(a.begin() && b.begin());
        QSignalSpy noticed(a.dm.get(), &DataModule::changedElsewhere);
        QCOMPARE(b.read(ScanningFixture::sheet(4, QLatin1Char('A'), answersWithWrong(3))).outcome,
                 Outcome::Stored);
        DataTable* results = a.session->results();
        const auto readHere = [&] {
            return results->locate(QStringLiteral("OgrNo"), {4}) ? results->integer(u"Y") : -1;
        };
        QTRY_COMPARE(readHere(), 3);
        QVERIFY(!noticed.isEmpty());
        // The session's own table is named, so that the window showing it refreshes its counter.
        const auto named = [&] {
            for (const QList<QVariant>& signal : std::as_const(noticed))
                if (signal.first().value<DataTable*>() == results)
                    return true;
            return false;
        };
        QVERIFY(named());
        QCOMPARE(a.session->counterText(), ReadingTexts::counter(8, 1));
    }

    void serverStoppedWhileScanning()
    {
        if (!dm()->isServer())
            QSKIP("only a server can go away while a station scans");
        if (qEnvironmentVariableIsEmpty("VELMORA_TEST_PG_CONTROL"))
            QSKIP("the test server cannot be stopped from here");
        Station a(db->programFolder());
        QVERIFY(a.begin());
        QCOMPARE(a.read(ScanningFixture::sheet(1, QLatin1Char('A'), answersWithWrong(1))).outcome,
                 Outcome::Stored);
        QSignalSpy lost(a.dm.get(), &DataModule::connectionLost);
        db->stop(); // the test's own station leaves too: nothing holds the server
        QVERIFY(TempDatabase::controlServer(QStringLiteral("stop")));
        const auto during = a.read(ScanningFixture::sheet(2, QLatin1Char('A'), answersWithWrong(2)));
        QCOMPARE(during.outcome, Outcome::ServerLost);
        QVERIFY(!a.session->isRunning());
        QCOMPARE(lost.count(), 1);
        QCOMPARE(a.errors.size(), 1); // told once, in words
        QVERIFY(a.errors.first().startsWith(QStringLiteral("Veritabanı sunucusuyla bağlantı kesildi")));
        QCOMPARE(a.session->start().outcome, ScanningSession::StartOutcome::NoServer);

        QVERIFY(TempDatabase::controlServer(QStringLiteral("start")));
        QCOMPARE(a.session->start().outcome, ScanningSession::StartOutcome::Started);
        QCOMPARE(a.read(ScanningFixture::sheet(2, QLatin1Char('A'), answersWithWrong(2))).outcome,
                 Outcome::Stored);
        // Gone again while the station stands idle: the next start finds out and does not run.
        a.session->stop();
        QVERIFY(TempDatabase::controlServer(QStringLiteral("stop")));
        QCOMPARE(a.session->start().outcome, ScanningSession::StartOutcome::NoServer);
        QVERIFY(!a.session->isRunning());
        QCOMPARE(a.errors.size(), 2);
        QVERIFY(TempDatabase::controlServer(QStringLiteral("start")));

        QVERIFY(db->start());
        QCOMPARE(resultRows(), 8);
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc WHERE Puan <> 0")).toInt(), 2);
        QCOMPARE(stored(QStringLiteral("SELECT Y FROM SnvSonuc WHERE OgrNo = 1")).toInt(), 1); // kept
    }
};

QTEST_MAIN(TestStations)
#include "tst_stations.moc"
