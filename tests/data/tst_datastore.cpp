// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The shared table objects on a real database file: field sizes, filters and locates with awkward
// values, the shared current row of grids, and the edit cycle.
#include "TempDatabase.h"
#include "widgets/DataGrid.h"
#include "data/DatabaseBuilder.h"
#include "data/DatasetModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

// Exercises the shared table, query and grid objects against a real database file, checking what
// they report and, for many steps, what the engine stored. Qt Test runs init() and cleanup()
// around each test and each data row, so every one starts on its own database, with known counts
// and key values. Tests reach the objects through db->dm() and use stored() to read the same
// connection directly with SQL. Within one test the steps build on each other: row positions,
// filters and edit state carry over from line to line.
class TestDataStore : public QObject {
    Q_OBJECT

private:
    // Rows as the engine holds them, read past the table object.
    QVariant stored(const QString& sql)
    {
        // Uses the data module's own connection, so it sees what the table objects have posted. A
        // failed statement or an empty result gives an invalid QVariant, which toInt() turns into
        // 0 and toString() into an empty text.
        QSqlQuery q(QSqlDatabase::database(db->dm()->connectionName()));
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }
    void addSubjects(const QStringList& names)
    {
        // Each name goes through the full append, set and post cycle. All rows get the same
        // SinavKd, so only Ders tells them apart in a later two-field locate.
        for (const QString& name : names) {
            QVERIFY(db->dm()->exams->append());
            db->dm()->exams->setValue(u"Ders", name);
            db->dm()->exams->setValue(u"SinavKd", QStringLiteral("K1"));
            QVERIFY(db->dm()->exams->post());
        }
    }

    std::unique_ptr<TempDatabase> db;

private slots:
    void init()
    {
        db = std::make_unique<TempDatabase>();
        // dm() is used by every test, so the start has to succeed first; when a check in init()
        // fails, Qt Test skips the test function.
        QVERIFY(db->start());
    }
    void cleanup() { db.reset(); }

    void referenceListsAreShipped()
    {
        QCOMPARE(db->dm()->table(u"ilkod")->recordCount(), 973);
        // Many ilkod rows share one ilKd: 973 rows hold 81 distinct values, the same number as
        // there are branches.
        QCOMPARE(stored(QStringLiteral("SELECT count(DISTINCT ilKd) FROM ilkod")).toInt(), 81);
        QCOMPARE(db->dm()->branches->recordCount(), 81);
        QCOMPARE(db->dm()->exams->recordCount(), 0);
    }

    void textsAreCutToTheirFieldSize_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("kept");
        QTest::newRow("SnvSonuc.Ders holds 50") << "SnvSonuc" << 25;
        QTest::newRow("SnvTanim.Ders holds 50") << "SnvTanim" << 25;
        QTest::newRow("Ogrenci.Ders holds 50") << "Ogrenci" << 25;
    }
    void textsAreCutToTheirFieldSize()
    {
        QFETCH(QString, table);
        QFETCH(int, kept);
        const QString subject = QStringLiteral("Türk Dili ve Edebiyatı 11"); // 25 characters
        // Guards the literal itself: if the compiler misread the UTF-8 source, ü and ı would
        // become two characters each and the size would be 27.
        QCOMPARE(subject.size(), 25);
        DataTable* t = db->dm()->table(table);
        QVERIFY(t->append());
        QVERIFY(t->setValue(u"Ders", subject));
        QVERIFY(t->post());
        // Compared twice, once as the table object shows the text after posting and once as the
        // engine holds it.
        QCOMPARE(t->text(u"Ders"), subject.left(kept));
        QCOMPARE(stored(QStringLiteral("SELECT Ders FROM %1").arg(table)).toString(), subject.left(kept));
    }

    void filterAndLocateMatchExactly_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("apostrophe") << "Fen'in Dersi";
        QTest::newRow("double quote") << "Ders \"A\"";
        QTest::newRow("percent") << "100%";
        QTest::newRow("underscore") << "a_b";
        QTest::newRow("injection") << "x' OR '1'='1";
        QTest::newRow("turkish letters") << "Şükrü İğdır Çağ Öğün";
        QTest::newRow("semicolon") << "a; DROP TABLE SnvTanim; --";
    }
    void filterAndLocateMatchExactly()
    {
        QFETCH(QString, value);
        // Near misses for the values above: "100%" and "a_b" used as LIKE patterns would also
        // match "100" and "axb", and the unaccented lower-case text would match if letters were
        // folded.
        const QStringList others{QStringLiteral("Fen"),
                                 QStringLiteral("100"),
                                 QStringLiteral("axb"),
                                 QStringLiteral("x"),
                                 QStringLiteral("sukru igdir cag ogun"),
                                 QStringLiteral("a")};
        addSubjects(others);
        addSubjects({value});
        DataTable* t = db->dm()->exams;

        QVERIFY(t->filterBy(QStringLiteral("Ders"), value));
        QCOMPARE(t->recordCount(), 1);
        QCOMPARE(t->text(u"Ders"), value);

        QVERIFY(t->setFiltered(false));
        // With the filter off, all seven rows are back: the six others and the value under test.
        QCOMPARE(t->recordCount(), others.size() + 1);
        QVERIFY(t->first());
        QVERIFY(t->locate(QStringLiteral("Ders;SinavKd"), {value, QStringLiteral("K1")}));
        QCOMPARE(t->text(u"Ders"), value);
        // The pair matches by position, Ders with the value and SinavKd with K2. The subject
        // exists, but only with K1, so one matching field is not enough.
        QVERIFY(!t->locate(QStringLiteral("Ders;SinavKd"), {value, QStringLiteral("K2")}));
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvTanim")).toInt(), others.size() + 1);
    }

    void filterOutlivesItsViewersAndOrdersByIndex()
    {
        DataTable* t = db->dm()->exams;
        for (const char* code : {"C3", "A1", "B2"}) {
            t->append();
            t->setValue(u"Ders", QStringLiteral("Matematik"));
            t->setValue(u"SinavKd", QLatin1String(code));
            QVERIFY(t->post());
        }
        QVERIFY(t->first());
        // The codes were posted as C3, A1, B2, so A1 coming first shows that the order does not
        // follow insertion.
        QCOMPARE(t->text(u"SinavKd"), QStringLiteral("A1")); // browse order of IDXSinavKD
        // A filter that matches nothing still counts as success: the call returns true and leaves
        // an empty set at eof.
        QVERIFY(t->filterBy(QStringLiteral("Ders"), QStringLiteral("Fizik")));
        QCOMPARE(t->recordCount(), 0);
        QVERIFY(t->eof());
        // Reading the rows again must not drop the filter, otherwise the three Matematik rows
        // would come back.
        QVERIFY(t->refresh());
        QVERIFY(t->isFiltered());
        QCOMPARE(t->recordCount(), 0);
    }

    void movingAfterAPostThatReordersFindsTheRightRow()
    {
        DataTable* t = db->dm()->exams;
        for (const char* code : {"A", "B", "C"}) {
            t->append();
            t->setValue(u"SinavKd", QLatin1String(code));
            QVERIFY(t->post());
        }
        QVERIFY(t->first());
        QVERIFY(t->edit());
        t->setValue(u"SinavKd", QStringLiteral("Z")); // A moves to the end when posted
        QVERIFY(t->moveTo(1));                        // the user clicked on B
        QCOMPARE(t->text(u"SinavKd"), QStringLiteral("B"));
        // moveTo(1) was asked while the order was A, B, C. Posting the edit first makes it B, C,
        // Z, so the row that was at 1 is now at 0; using the old number after the post would land
        // on C.
        QCOMPARE(t->recNo(), 0);
    }

    void postingARowOutOfTheFilterLeavesAnEmptySet()
    {
        DataTable* t = db->dm()->students;
        QVERIFY(t->filterBy(QStringLiteral("Ders"), QStringLiteral("Fizik")));
        QVERIFY(t->append());
        t->setValue(u"Ders", QStringLiteral("Kimya"));
        // The post succeeds although Kimya does not pass the Fizik filter. The row leaves the
        // visible set but stays in the database, as the last check shows.
        QVERIFY(t->post());
        QCOMPARE(t->recordCount(), 0);
        QVERIFY(t->eof());
        QCOMPARE(stored(QStringLiteral("SELECT Ders FROM Ogrenci")).toString(), QStringLiteral("Kimya"));
    }

    void gridsShareTheCurrentRowAndPostOnMove()
    {
        DataTable* t = db->dm()->subjects;
        for (const char* name : {"Matematik", "Fizik", "Kimya"}) {
            t->append();
            t->setValue(u"DersAdi", QLatin1String(name));
            QVERIFY(t->post());
        }
        DataGrid a, b;
        a.setDataSource(db->dm()->subjectsSource);
        b.setDataSource(db->dm()->subjectsSource);
        // The testers watch the models' signals and structure from here to the end of the test.
        // Declared after the grids, they are destroyed before them.
        QAbstractItemModelTester testerA(a.datasetModel(),
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester testerB(b.datasetModel(),
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(a.datasetModel()->columnCount(), 1); // REF and Derskd are hidden
        QCOMPARE(a.datasetModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("DersAdi"));

        // The selection travels from grid a to the table's current record, and from there to grid
        // b.
        a.setCurrentIndex(a.model()->index(1, 0));
        QCOMPARE(t->recNo(), 1);
        QCOMPARE(b.currentIndex().row(), 1);

        // A change typed in one grid is posted when the other grid moves away from the row.
        a.setEditable(true);
        QVERIFY(a.model()->setData(a.model()->index(1, 0), QStringLiteral("Fizik 2")));
        QCOMPARE(t->state(), Dataset::State::Edit);
        // The text is not posted yet; grid b shows it because both grids read the same table
        // object.
        QCOMPARE(b.model()->index(1, 0).data().toString(), QStringLiteral("Fizik 2"));
        b.setCurrentIndex(b.model()->index(2, 0));
        QCOMPARE(t->state(), Dataset::State::Browse);
        QCOMPARE(a.currentIndex().row(), 2);
        QCOMPARE(stored(QStringLiteral("SELECT DersAdi FROM Dersler WHERE REF = 2")).toString(),
                 QStringLiteral("Fizik 2"));

        // An appended row shows in both grids; an unchanged one is dropped on leaving it.
        QVERIFY(t->append());
        // The three posted rows plus the pending one, which is current at index 3 in both grids.
        QCOMPARE(a.model()->rowCount(), 4);
        QCOMPARE(b.currentIndex().row(), 3);
        a.setCurrentIndex(a.model()->index(0, 0));
        QCOMPARE(t->recordCount(), 3);
        QCOMPARE(b.model()->rowCount(), 3);
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Dersler")).toInt(), 3);
    }

    void editCycle()
    {
        DataTable* t = db->dm()->exams;
        // Edit on an empty set starts a new row.
        QVERIFY(t->edit());
        QCOMPARE(t->state(), Dataset::State::Insert);
        t->setValue(u"Ders", QStringLiteral("Tarih"));
        t->setValue(u"SinavTar", QStringLiteral("05.03.2026"));
        t->setValue(u"MaxPuan", 100);
        t->setValue(u"DY", QStringLiteral("4"));
        QVERIFY(t->post());
        // REF was never set here; the first posted row of a new database gets 1.
        QCOMPARE(t->integer(u"REF"), 1);
        // The text is read as day.month.year, so 05.03.2026 is 5 March, and text() gives it back
        // in the same form.
        QCOMPARE(t->date(u"SinavTar"), QDate(2026, 3, 5));
        QCOMPARE(t->text(u"SinavTar"), QStringLiteral("05.03.2026"));
        QCOMPARE(t->integer(u"DY"), 4);

        QVERIFY(t->edit());
        t->setValue(u"MaxPuan", 0.5);
        t->cancel();
        // cancel() brings back the posted 100 in place of 0.5. After an append it takes the new
        // row away instead, so the count stays 1.
        QCOMPARE(t->number(u"MaxPuan"), 100.0);
        QVERIFY(t->append());
        t->cancel();
        QCOMPARE(t->recordCount(), 1);

        // A value the field cannot hold is refused with a message, not stored.
        QSignalSpy errors(db->dm(), &DataModule::errorOccurred);
        QVERIFY(t->edit());
        QVERIFY(!t->setValue(u"DY", QStringLiteral("dört")));
        QCOMPARE(errors.count(), 1);
        t->cancel();

        // Blobs are written and read back as bytes.
        DataTable* o = db->dm()->students;
        // The length is given because the bytes are not plain text: 4 leading bytes, 21 characters
        // and the literal's closing zero make 26, so the blob must also survive a zero byte.
        const QByteArray jpeg("\xFF\xD8\xFF\xE0 not really a picture", 26);
        o->append();
        o->setValue(u"OgrNo", 12);
        o->setBlob(u"RESIMJPG", jpeg);
        QVERIFY(o->post());
        QCOMPARE(o->blob(u"RESIMJPG"), jpeg);
        // Compared again after a refresh, so the bytes have to match once the rows are read anew,
        // not just right after the post.
        QVERIFY(o->refresh());
        QCOMPARE(o->blob(u"RESIMJPG"), jpeg);
        QVERIFY(o->remove());
        QVERIFY(o->isEmpty());
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Ogrenci")).toInt(), 0);
    }

    void queriesBindValuesAndKnowFieldTypes()
    {
        addSubjects({QStringLiteral("Fizik"), QStringLiteral("Kimya")});
        Query* q = db->dm()->resultQuery;
        q->clearSql();
        q->addLine(QStringLiteral("SELECT Ders, SinavTar, REF FROM SnvTanim"));
        q->addLine(QStringLiteral("WHERE Ders = :ders"));
        // The quotes stay part of one bound value. No subject has that whole text, so nothing
        // matches; spliced into the statement it would have returned every row.
        q->setParam(QStringLiteral("ders"), QStringLiteral("Kimya' OR 'a'='a"));
        QVERIFY(q->open());
        QCOMPARE(q->recordCount(), 0);
        q->setParam(QStringLiteral("ders"), QStringLiteral("Kimya"));
        // The same statement is opened again with only the parameter changed.
        QVERIFY(q->open());
        QCOMPARE(q->recordCount(), 1);
        // SinavTar is empty in these rows, so the Date type cannot come from the values.
        QCOMPARE(q->field(1).type, Schema::FieldType::Date);

        // One statement at a time: a text holding two is refused as a whole.
        QSignalSpy errors(db->dm(), &DataModule::errorOccurred);
        q->setSql(QStringLiteral("DELETE FROM SnvTanim WHERE Ders = ?; DELETE FROM SnvTanim"));
        q->addParam(QStringLiteral("Fizik"));
        QVERIFY(!q->execSql());
        QCOMPARE(errors.count(), 1);
        // Both rows are still there: not even the first DELETE, which was valid by itself, has
        // run.
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvTanim")).toInt(), 2);
        q->setSql(QStringLiteral("DELETE FROM SnvTanim WHERE Ders = ?"));
        q->addParam(QStringLiteral("Fizik"));
        QVERIFY(q->execSql());
        QCOMPARE(q->rowsAffected(), 1);
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvTanim")).toInt(), 1);
    }

    void reinstallKeepsTheRows()
    {
        addSubjects({QStringLiteral("Fizik")});
        // The database is stopped before the second install and started again after it; the checks
        // then fetch dm() anew.
        db->stop();
        const auto again = db->installAgain();
        QVERIFY2(again.ok, qPrintable(again.error));
        QCOMPARE(again.tablesCreated, 0);
        QVERIFY(db->start());
        QCOMPARE(db->dm()->exams->recordCount(), 1);
        // Still 973, so installing again does not add the shipped list a second time.
        QCOMPARE(db->dm()->table(u"ilkod")->recordCount(), 973);
    }
};

// The test needs a widgets application for its grids, which QTEST_MAIN creates when Qt Widgets is
// in use. The moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestDataStore)
#include "tst_datastore.moc"
