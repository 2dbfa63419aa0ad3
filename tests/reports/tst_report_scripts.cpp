// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportBuilder.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace testing;

// Expressions and before-print scripts: data stays data, errors name their object, runaway
// scripts are stopped, and what a script changes lasts for one band instance.
class TestReportScripts : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the
    // rows for the slot of the same name without that ending. The test body then runs once per
    // row, so a renamed test must take its _data slot with it.
    void dataPrintsAsData_data();
    void dataPrintsAsData();
    void errorsNameTheirObject_data();
    void errorsNameTheirObject();
    void bodiesCannotLeaveTheirFunction_data();
    void bodiesCannotLeaveTheirFunction();
    void datasetIndexesAreChecked();
    void runawayScriptIsInterrupted();
    void scriptChangesLastOneRow();
    void turkishUpperCase();
    void numberFormats_data();
    void numberFormats();
};

namespace {

// Builds the smallest template a script can run in: one data band bound to dataset "D" with the
// fields Ad and V. The rows come later, through ReportFiller, and must use the same two column
// names, because expressions refer to D."Ad" and D."V".
ReportTemplate oneBand(QVector<ReportObject> objects, const QString& bandScript = {})
{
    ReportTemplate t;
    t.datasets << DatasetDef{QStringLiteral("D"), {QStringLiteral("Ad"), QStringLiteral("V")}, {}};
    Band data = band(BandKind::Data, QStringLiteral("Data"), 60, std::move(objects));
    data.dataset = QStringLiteral("D");
    data.beforePrint = bandScript;
    t.bands << data;
    return t;
}

// Gives the tests with endless loops a limit of 200 ms, so that they finish quickly.
// runawayScriptIsInterrupted also looks for this number in the error message, so the two must
// change together.
FillOptions shortTimeLimit()
{
    FillOptions options;
    options.scriptTimeoutMs = 200;
    return options;
}

} // namespace

void TestReportScripts::dataPrintsAsData_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("quotes and brackets") << QStringLiteral("Ali \"Deli\" [D.\"V\"] ]");
    // Pasted into script source between quotes, this value would end the string and throw. It has
    // to come out as plain characters.
    QTest::newRow("script-like text") << QStringLiteral("'); throw new Error('x'); ('");
    QTest::newRow("expression marks") << QStringLiteral("[Line] [1+1]");
    // A second round of evaluation over the finished text would turn this into "Ali 42".
    QTest::newRow("a name with arithmetic in brackets") << QStringLiteral("Ali [6*7]");
}

// Sends one value down three routes: a field reference inside literal text, a JavaScript
// expression, and an assignment from a before-print script. Each must give back the value
// unchanged.
void TestReportScripts::dataPrintsAsData()
{
    QFETCH(QString, value);
    // Text set by a script is printed as it stands, too.
    ReportObject set = text(QStringLiteral("Set"), QStringLiteral("x"), QRect(0, 0, 1500, 50));
    // Must be assigned before oneBand is called, since the object is copied into the list there.
    set.beforePrint = QStringLiteral("Set.text = D.\"Ad\";");
    const ReportTemplate t = oneBand(
        {text(QStringLiteral("Plain"), QStringLiteral("<[D.\"Ad\"]>"), QRect(0, 0, 1500, 50)),
         text(QStringLiteral("Js"), QStringLiteral("[D.\"Ad\" + \"!\"]"), QRect(0, 0, 1500, 50)), set},
        QStringLiteral("Plain.visible = D.\"Ad\".length > 0;"));
    const ReportDocument doc =
        ReportFiller(t, {rows({QStringLiteral("Ad"), QStringLiteral("V")}, {{value, 5}})}).fill();
    // Checked before the texts, so that a failing script shows its message and not just a missing
    // text.
    QVERIFY2(doc.errors.isEmpty(), qPrintable(errorTexts(doc).join(QLatin1Char('\n'))));
    // The angle brackets show that the literal text around a field survives: "Ali [6*7]" must
    // print as "<Ali [6*7]>".
    QCOMPARE(textsOf(doc, QStringLiteral("Plain")), QStringList{QLatin1Char('<') + value + QLatin1Char('>')});
    QCOMPARE(textsOf(doc, QStringLiteral("Js")), QStringList{value + QLatin1Char('!')});
    QCOMPARE(textsOf(doc, QStringLiteral("Set")), QStringList{value});
}

void TestReportScripts::bodiesCannotLeaveTheirFunction_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("script");
    // Written to close the surrounding function early and loop outside the time limit.
    QTest::newRow("expression") << "[0) }), (function(){ while(true){} })(), (function(){ return (0]"
                                << "";
    // The text is a plain "x", so the one expected error can only come from the script.
    QTest::newRow("before-print script") << "x"
                                         << "}); while (true) {} (function() {";
}

// Runs each fragment over two rows and expects a single error on the object that holds it, while
// the neighbouring object still prints both rows.
void TestReportScripts::bodiesCannotLeaveTheirFunction()
{
    QFETCH(QString, content);
    QFETCH(QString, script);
    ReportObject memo = text(QStringLiteral("Bad"), content, QRect(0, 0, 300, 50));
    memo.beforePrint = script;
    const ReportTemplate t =
        oneBand({memo, text(QStringLiteral("Other"), QStringLiteral("[D.\"Ad\"]"), QRect(0, 0, 9, 9))});
    QElapsedTimer clock;
    clock.start();
    const ReportDocument doc =
        ReportFiller(t, {rows({QStringLiteral("Ad"), QStringLiteral("V")}, {{"a", 1}, {"b", 2}})},
                     shortTimeLimit())
            .fill();
    // A generous ceiling compared with the 200 ms limit. It fails a fill that returns late; one
    // that never returned would not get this far.
    QVERIFY(clock.elapsed() < 5000);
    // The count comes first because QCOMPARE leaves the function on failure, so errors[0] is not
    // read from an empty list.
    QCOMPARE(doc.errors.size(), 1);
    QCOMPARE(doc.errors[0].object, QStringLiteral("Bad"));
    QCOMPARE(textsOf(doc, QStringLiteral("Other")), (QStringList{"a", "b"}));
}

void TestReportScripts::datasetIndexesAreChecked()
{
    // The report has one dataset with one row, so 99, -1 and 7 are all out of range. String()
    // makes the result of the first call visible as text, which tells null from undefined.
    const ReportTemplate t = oneBand({text(QStringLiteral("Memo"),
                                           QStringLiteral("[String(__data.value(99, 0)) + '/' + "
                                                          "__data.recNo(-1) + '/' + __data.recNo(7)]"),
                                           QRect(0, 0, 900, 50))});
    const ReportDocument doc =
        ReportFiller(t, {rows({QStringLiteral("Ad"), QStringLiteral("V")}, {{"a", 1}})}).fill();
    QVERIFY2(doc.errors.isEmpty(), qPrintable(errorTexts(doc).join(QLatin1Char('\n'))));
    // Out-of-range calls answer with null for a value and -1 for a record number, and they add no
    // error to the report.
    QCOMPARE(textsOf(doc, QStringLiteral("Memo")), QStringList{QStringLiteral("null/-1/-1")});
}

void TestReportScripts::errorsNameTheirObject_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("message"); // a part of the message
    QTest::newRow("failing before-print script") << "x"
                                                 << "noSuchFunction();"
                                                 << "noSuchFunction";
    QTest::newRow("syntax error in an expression") << "[1 +]"
                                                   << ""
                                                   << "SyntaxError";
    // Soyad is not among the fields that oneBand declares.
    QTest::newRow("unknown field") << "[D.\"Soyad\"]"
                                   << ""
                                   << "unknown field D.\"Soyad\"";
    // Reading foo from a string gives undefined, and reading bar from undefined throws the
    // TypeError.
    QTest::newRow("error thrown from an expression") << "[D.\"Ad\".foo.bar]"
                                                     << ""
                                                     << "TypeError";
}

// Each row breaks Memo7 in a different way. Other holds constant text, so its two "ok" results
// show that both band instances were still printed.
void TestReportScripts::errorsNameTheirObject()
{
    QFETCH(QString, content);
    QFETCH(QString, script);
    QFETCH(QString, message);
    ReportObject memo = text(QStringLiteral("Memo7"), content, QRect(0, 0, 300, 50));
    memo.beforePrint = script;
    const ReportTemplate t =
        oneBand({memo, text(QStringLiteral("Other"), QStringLiteral("ok"), QRect(0, 0, 9, 9))});
    const ReportDocument doc =
        ReportFiller(t, {rows({QStringLiteral("Ad"), QStringLiteral("V")}, {{"a", 1}, {"b", 2}})}).fill();
    QCOMPARE(doc.errors.size(), 1); // reported once, not once per row
    QCOMPARE(doc.errors[0].object, QStringLiteral("Memo7"));
    QVERIFY2(doc.errors[0].message.contains(message), qPrintable(doc.errors[0].message));
    QCOMPARE(textsOf(doc, QStringLiteral("Other")), (QStringList{"ok", "ok"})); // the report goes on
}

// The loop sits in the before-print script while the text expression is sound, so the object can
// still print its data after the script has been stopped.
void TestReportScripts::runawayScriptIsInterrupted()
{
    ReportObject memo = text(QStringLiteral("Loop"), QStringLiteral("[D.\"Ad\"]"), QRect(0, 0, 300, 50));
    memo.beforePrint = QStringLiteral("while (true) {}");
    const ReportTemplate t = oneBand({memo});
    QElapsedTimer clock;
    clock.start();
    const ReportDocument doc =
        ReportFiller(t, {rows({QStringLiteral("Ad"), QStringLiteral("V")}, {{"a", 1}, {"b", 2}, {"c", 3}})},
                     shortTimeLimit())
            .fill();
    QCOMPARE(doc.errors.size(), 1);
    QCOMPARE(doc.errors[0].object, QStringLiteral("Loop"));
    QVERIFY(doc.errors[0].message.contains(QLatin1String("200 ms")));
    // The runaway script is not called again: the other rows print at once.
    QCOMPARE(textsOf(doc, QStringLiteral("Loop")), (QStringList{"a", "b", "c"}));
    // The bound works out at 3000 ms and follows the script limit, leaving ample room above the
    // 200 ms that one stopped call takes.
    QVERIFY(clock.elapsed() < 5 * 200 + 2000);
}

void TestReportScripts::scriptChangesLastOneRow()
{
    ReportObject bar;
    bar.kind = ObjectKind::Rect;
    bar.name = QStringLiteral("Bar");
    // The designed width of 265 matches the factor 2.65 in the band script, so a value of 100
    // would fill the bar exactly.
    bar.geometry = QRect(1000, 10, 265, 40);
    bar.background = QColor(226, 226, 226);
    // The width is left alone when V is null and the text is changed only when V is 0, so rows b
    // and d show whether the change made by the row before was undone. Visibility is set on every
    // row; null !== 0 is true, so the row without a value keeps its bar.
    const ReportTemplate t =
        oneBand({text(QStringLiteral("Memo"), QStringLiteral("[D.\"Ad\"]"), QRect(0, 0, 300, 50)), bar},
                QStringLiteral("if (D.\"V\" !== null) Bar.width = Math.max(0, D.\"V\") * 2.65;\n"
                               "if (D.\"V\" === 0) Memo.text = 'sıfır: ' + D.\"Ad\";\n"
                               "Bar.visible = D.\"V\" !== 0;"));
    const ReportDocument doc = ReportFiller(t, {rows({QStringLiteral("Ad"), QStringLiteral("V")},
                                                     {{"a", 50}, {"b", QVariant()}, {"c", 0}, {"d", -5}})})
                                   .fill();
    QVERIFY2(doc.errors.isEmpty(), qPrintable(errorTexts(doc).join(QLatin1Char('\n'))));
    QVector<qreal> widths;
    // Only the first page is searched, so all four band instances have to fit on it. A hidden bar
    // leaves no primitive, which is why four rows give three widths.
    for (const Primitive& p : doc.pages[0].items)
        if (p.object == QLatin1String("Bar"))
            widths << p.rect.width();
    // 50 % -> 132.5; no value -> the designed width again; 0 -> hidden; below 0 -> length 0.
    QCOMPARE(widths, (QVector<qreal>{132.5, 265, 0}));
    QCOMPARE(textsOf(doc, QStringLiteral("Memo")), (QStringList{"a", "b", "sıfır: c", "d"}));
}

void TestReportScripts::turkishUpperCase()
{
    const ReportTemplate t =
        oneBand({text(QStringLiteral("U"), QStringLiteral("[UpperCase(D.\"Ad\")] [UpperCase(null)]"),
                      QRect(0, 0, 900, 50))});
    const ReportDocument doc = ReportFiller(t, {rows({QStringLiteral("Ad"), QStringLiteral("V")},
                                                     {{QStringLiteral("fen bilimleri ışık"), 1}})})
                                   .fill();
    // Turkish casing maps i to İ and ı to I, where the usual rules would turn both into I.
    // UpperCase(null) gives empty text, so the result ends with the space that stood between the
    // two expressions.
    QCOMPARE(textsOf(doc, QStringLiteral("U")), QStringList{QStringLiteral("FEN BİLİMLERİ IŞIK ")});
}

void TestReportScripts::numberFormats_data()
{
    // The column is a QVariant so that numbers and text can share it. QFETCH in the test must name
    // the same types as these columns.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("decimalSeparator");
    QTest::addColumn<QString>("thousands");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two decimals with a dot") << QVariant(12.5) << "."
                                             << ""
                                             << "12.50";
    QTest::newRow("Turkish default comma") << QVariant(12.5) << ","
                                           << ""
                                           << "12,50";
    QTest::newRow("grouping") << QVariant(1234567.891) << ","
                              << "."
                              << "1.234.567,89";
    // Rounded to the nearest hundredth, not cut off, which would give -3.45.
    QTest::newRow("negative distance to target") << QVariant(-3.456) << "."
                                                 << ""
                                                 << "-3.46";
    // The value rounds to zero, and the minus sign must go with it, so "-0.00" is wrong.
    QTest::newRow("negative zero") << QVariant(-0.001) << "."
                                   << ""
                                   << "0.00";
    QTest::newRow("number stored as text") << QVariant(QStringLiteral("7.1")) << "."
                                           << ""
                                           << "7.10";
    // Text that cannot be read as a number passes through unchanged, without decimals and without
    // an error text in its place.
    QTest::newRow("not a number") << QVariant(QStringLiteral("yok")) << "."
                                  << ""
                                  << "yok";
}

// Sets only the kind and the two separators, so the two decimals in every expected number come
// from the format's default.
void TestReportScripts::numberFormats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, decimalSeparator);
    QFETCH(QString, thousands);
    QFETCH(QString, expected);
    ReportObject memo = text(QStringLiteral("N"), QStringLiteral("[D.\"V\"]"), QRect(0, 0, 600, 50));
    memo.format.kind = QStringLiteral("number");
    memo.format.decimalSeparator = decimalSeparator;
    memo.format.thousandSeparator = thousands;
    const ReportDocument doc =
        ReportFiller(oneBand({memo}), {rows({QStringLiteral("Ad"), QStringLiteral("V")}, {{"a", value}})})
            .fill();
    QCOMPARE(textsOf(doc, QStringLiteral("N")), QStringList{expected});
}

QTEST_MAIN(TestReportScripts)
#include "tst_report_scripts.moc"
