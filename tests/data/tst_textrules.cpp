// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Turkish text rules inside the data layer: alphabetical order by the engine, numbers shown and
// typed with the decimal comma, and values a field cannot hold refused.
#include "TempDatabase.h"
#include "data/Dataset.h"
#include "data/DisplayFormats.h"
#include "data/TurkishCollation.h"
#include "data/TurkishText.h"

#include <QCollator>
#include <QSqlQuery>
#include <QTest>

// Values are written through DataTable and read back, as text, as numbers or by a query, to see
// how the data layer treats Turkish order, decimal signs and field ranges. Every test gets a new,
// started database from init, so the rows it finds are its own. The order test compares the
// table's order with that of a plain SQL query, while the other two follow a value through
// setValue, post and display.
class TestTextRules : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> db;
    DataModule* dm() const { return db->dm(); }

    // Collects one field in the table's present order and leaves the table standing at its end. An
    // empty table gives an empty list, because first then returns false.
    static QStringList column(DataTable* t, const char16_t* field)
    {
        QStringList values;
        for (bool more = t->first(); more && !t->eof(); t->next())
            values << t->text(field);
        return values;
    }

private slots:
    void init()
    {
        db = std::make_unique<TempDatabase>();
        QVERIFY(db->start());
    }
    void cleanup() { db.reset(); }

    void indexOrderIsTurkishAlphabetical()
    {
        // The order is the system's Turkish collation (ICU on Linux, the Windows one on Windows);
        // Wine's has no Turkish rules.
        if (QCollator(TurkishText::locale()).compare(QStringLiteral("ı"), QStringLiteral("i")) >= 0)
            QSKIP("this system's collation has no Turkish rules");
        // The codes go in unsorted and mix upper and lower case, so neither the order of entry nor
        // plain character codes would give the expected list.
        DataTable* exams = dm()->exams;
        for (const char* code :
             {"ZOR", "ÖDEV", "OKUMA", "İKİ", "IŞIK", "DENEME", "ÇALIŞMA", "CEBİR", "ıslak", "ilk"}) {
            QVERIFY(exams->append());
            exams->setValue(u"SinavKd", QString::fromUtf8(code));
            QVERIFY(exams->post());
        }
        // Reading the table again brings the rows in the order of its index instead of the order
        // they were appended in.
        QVERIFY(exams->refresh());
        // Ç follows C, Ö follows O, and dotless ı comes before dotted i as a letter of its own.
        // Case does not separate words: "ıslak" stands before "IŞIK" because s comes before ş, and
        // "İKİ" before "ilk" because k comes before l.
        const QStringList expected{"CEBİR", "ÇALIŞMA", "DENEME", "ıslak", "IŞIK",
                                   "İKİ",   "ilk",     "OKUMA",  "ÖDEV",  "ZOR"};
        QCOMPARE(column(exams, u"SinavKd"), expected);

        // Queries that order by names use the same order.
        QSqlQuery q(QSqlDatabase::database(dm()->connectionName()));
        // The query has to name the collation through textOrder; a bare ORDER BY would compare
        // character codes and put Ç, Ö and İ after Z.
        QVERIFY(q.exec(QStringLiteral("SELECT SinavKd FROM SnvTanim ORDER BY ") +
                       TurkishCollation::textOrder(QStringLiteral("SinavKd"))));
        QStringList ordered;
        while (q.next())
            ordered << q.value(0).toString();
        QCOMPARE(ordered, expected);
    }

    void numbersUseTheDecimalComma()
    {
        DataTable* exams = dm()->exams;
        QVERIFY(exams->append());
        QVERIFY(exams->setValue(u"MaxPuan", QStringLiteral("80,5")));
        QVERIFY(exams->post());
        QVERIFY(exams->refresh());
        QCOMPARE(exams->number(u"MaxPuan"), 80.5);
        QCOMPARE(exams->text(u"MaxPuan"), QStringLiteral("80,5"));
        // Thousands get no separator: 1234.25 is shown as "1234,25".
        QCOMPARE(Dataset::displayText(*Schema::table(u"SnvTanim")->field(u"MaxPuan"), 1234.25),
                 QStringLiteral("1234,25"));
        QVERIFY(exams->edit());
        QVERIFY(exams->setValue(u"MaxPuan", QStringLiteral("90.25"))); // a point still reads
        QCOMPARE(exams->number(u"MaxPuan"), 90.25);
        // Drops the unposted 90.25 and ends the edit.
        exams->cancel();
    }

    void valuesOutsideAFieldsRangeAreRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("accepted");
        // A smallint holds -32768 to 32767; each limit is tried together with the first value
        // beyond it.
        QTest::newRow("smallint top") << "SnvTanim"
                                      << "DY"
                                      << "32767" << true;
        QTest::newRow("smallint bottom") << "SnvTanim"
                                         << "DY"
                                         << "-32768" << true;
        QTest::newRow("smallint above") << "SnvTanim"
                                        << "DY"
                                        << "32768" << false;
        QTest::newRow("smallint below") << "SnvTanim"
                                        << "DY"
                                        << "-32769" << false;
        // This is 2 to the power 32 plus 1. Cut down to 32 or 16 bits it would become a
        // harmless-looking 1, so the range has to be checked before the number is narrowed.
        QTest::newRow("smallint far above") << "SnvSonuc"
                                            << "SS"
                                            << "4294967297" << false;
        QTest::newRow("integer top") << "SnvSonuc"
                                     << "OgrNo"
                                     << "2147483647" << true;
        QTest::newRow("integer above") << "SnvSonuc"
                                       << "OgrNo"
                                       << "2147483648" << false;
    }
    void valuesOutsideAFieldsRangeAreRefused()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        DataTable* t = dm()->table(table);
        QVERIFY(t->append());
        // The 7 is there first so that a refusal can be seen: after "32768" is turned down the
        // field must still read 7, neither empty nor a clipped 32767.
        QVERIFY(t->setValue(field, 7));
        QCOMPARE(t->setValue(field, value), accepted);
        QCOMPARE(t->text(field), accepted ? value : QStringLiteral("7")); // a refused value changes nothing
        // A refused value must not block the record: it can still be posted, and the text is
        // compared again to show that posting keeps the same value.
        QVERIFY(t->post());
        QCOMPARE(t->text(field), accepted ? value : QStringLiteral("7"));
    }
};

QTEST_MAIN(TestTextRules)
#include "tst_textrules.moc"
