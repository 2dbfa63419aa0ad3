// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportBuilder.h"
#include "logic/reports/ReportModule.h"
#include "screens/reports/designer/DesignCanvas.h"
#include "logic/reports/designer/DesignEditor.h"
#include "logic/reports/designer/DesignNames.h"
#include "logic/reports/designer/DesignSnapping.h"
#include "logic/reports/designer/FieldCatalog.h"
#include "logic/reports/designer/FormatPresets.h"
#include "logic/reports/designer/ScriptCheck.h"
#include "report_engine/PagePainter.h"
#include "report_engine/ValueFormatter.h"

#include <QPainter>
#include <QtTest>

#include <functional>

using namespace testing;

// The designer's editing operations without a window: every change and its undo restore the
// exact template, snapping, alignment, object names, the field picker and the script test run;
// and the canvas drawing objects as the page painter does.
class TestReportDesigner : public QObject {
    Q_OBJECT
private slots:
    // QTest runs these slots in the order declared and pairs each test with the function of the
    // same name plus "_data", so the two must be renamed together. The test body then runs once
    // for each row.
    void commandAndUndoRestoreTheTemplate_data();
    void commandAndUndoRestoreTheTemplate();
    void snapping_data();
    void snapping();
    void resizingByHandles();
    void alignAndDistribute();
    void names_data();
    void names();
    void freshNamesSkipTakenOnes();
    void everyPickedFieldPrints();
    void scriptTestRunShowsItsErrors();
    void formatPresetsPrintTurkish_data();
    void formatPresetsPrintTurkish();
    void canvasDrawsObjectsAsThePageDoes();
};

namespace {

using Edit = std::function<void(DesignEditor&)>;

// Loads a fresh copy on each call. Edits to one editor's template therefore never reach the next
// row, and a band index looked up in one copy is valid in another.
ReportTemplate ranking()
{
    ReportTemplate t;
    ReportModule::builtIn(QStringLiteral("GNLListe"), &t);
    return t;
}

// Gives the index of the first band of that kind, or -1 if there is none. Callers index with the
// result directly, so the layout has to contain the kind they ask for.
int bandOf(const ReportTemplate& t, BandKind kind)
{
    for (int b = 0; b < t.bands.size(); ++b)
        if (t.bands[b].kind == kind)
            return b;
    return -1;
}

} // namespace

// Each row is an edit that the test runs later on a new editor. To pass, it must change the saved
// bytes and leave exactly one step on the undo stack.
void TestReportDesigner::commandAndUndoRestoreTheTemplate_data()
{
    QTest::addColumn<Edit>("edit");
    const int summary = bandOf(ranking(), BandKind::ReportSummary);
    const int header = bandOf(ranking(), BandKind::PageHeader);
    // Captures by value, because the edit runs after this function has returned and its locals are
    // gone.
    QTest::newRow("add") << Edit([=](DesignEditor& e) {
        ReportObject o = text({}, QStringLiteral("Okul Müdürü"), QRect(1400, 100, 400, 50));
        // A failing check inside an edit returns from the lambda only. The failure is recorded,
        // but the test body goes on with its own checks.
        QVERIFY(e.addObject(summary, o).isValid());
    });
    QTest::newRow("add bar code and check box") << Edit([=](DesignEditor& e) {
        ReportObject code;
        code.kind = ObjectKind::Barcode;
        code.text = QStringLiteral("[Sorgu.\"OgrNo\"]");
        code.showText = false;
        code.geometry = QRect(0, 100, 450, 120);
        ReportObject tick;
        tick.kind = ObjectKind::CheckBox;
        tick.text = QStringLiteral("[Sorgu.\"Puan\" >= 50]");
        tick.geometry = QRect(500, 100, 40, 40);
        e.undoStack()->beginMacro(QStringLiteral("Ekle")); // one step to undo, as the table expects
        // Both objects were added without a name. The editor has to make one from the kind and a
        // number, starting at 1 because the layout has no bar code or check box yet.
        QCOMPARE(e.object(e.addObject(summary, code))->name, QStringLiteral("Barcode1"));
        QCOMPARE(e.object(e.addObject(summary, tick))->name, QStringLiteral("CheckBox1"));
        e.undoStack()->endMacro();
    });
    QTest::newRow("remove two") << Edit([=](DesignEditor& e) {
        // Both references mean positions before the call: taking out object 0 first would turn
        // object 2 into object 1. Undo must put each back at its old index, since the saved bytes
        // follow the order of objects.
        e.removeObjects({{header, 0}, {header, 2}});
    });
    QTest::newRow("move") << Edit([=](DesignEditor& e) {
        e.moveObjects({{header, 0}, {header, 1}}, {30, -10});
    });
    QTest::newRow("resize") << Edit([=](DesignEditor& e) {
        e.setGeometry({header, 0}, QRect(10, 10, 500, 150));
    });
    QTest::newRow("properties") << Edit([=](DesignEditor& e) {
        // Works on a copy and hands it back whole, so five changed properties make one undo step.
        // The name stays as it was, which the name check has to accept.
        ReportObject o = *e.object({header, 1});
        o.font.italic = true;
        o.color = Qt::blue;
        o.frameSides = 15;
        o.visible = false;
        o.beforePrint = QStringLiteral("Memo1.visible = true;");
        QVERIFY(e.setObject({header, 1}, o));
    });
    QTest::newRow("band") << Edit([=](DesignEditor& e) {
        // Copies the band with its objects. Height and script then change together in one step,
        // and the objects must come through untouched.
        Band b = e.reportTemplate().bands[summary];
        b.height += 120;
        b.beforePrint = QStringLiteral("var x = 1;");
        e.setBand(summary, b);
    });
    QTest::newRow("page") << Edit([](DesignEditor& e) {
        PageSetup p = e.reportTemplate().page;
        p.landscape = true;
        p.marginLeft = 150;
        e.setPage(p);
    });
    QTest::newRow("align") << Edit([=](DesignEditor& e) {
        e.align({{header, 0}, {header, 1}}, AlignMode::Bottom);
    });
    QTest::newRow("distribute") << Edit([=](DesignEditor& e) {
        // Three objects are the fewest that can be distributed, as the outer two stay and only the
        // one between them moves.
        e.distribute({{header, 0}, {header, 1}, {header, 2}}, Qt::Vertical);
    });
    QTest::newRow("to another band") << Edit([=](DesignEditor& e) {
        // Rectangles are matched to references by position, and the references are deliberately
        // out of order: object 2 gets the first rectangle and object 0 the second. The moved
        // objects go to the end of the summary in the order given.
        const QVector<ObjectRef> moved = e.moveToBand({{header, 2}, {header, 0}}, summary,
                                                      {QRect(0, 30, 300, 50), QRect(400, 30, 300, 110)});
        const int count = int(e.reportTemplate().bands[summary].objects.size());
        QCOMPARE(moved, (QVector<ObjectRef>{{summary, count - 2}, {summary, count - 1}}));
        QCOMPARE(e.selection(), moved);
        QCOMPARE(e.object(moved[1])->geometry, QRect(400, 30, 300, 110));
        // Compared with a fresh copy of the layout, because the header in this editor no longer
        // holds the object. A move between bands must keep the name, since scripts refer to
        // objects by it.
        QCOMPARE(e.object(moved[1])->name, ranking().bands[header].objects[0].name);
    });
    QTest::newRow("paste") << Edit([=](DesignEditor& e) {
        // Copying alone must not touch the undo stack. Only the paste counts, as one step for both
        // objects.
        QCOMPARE(e.paste(summary, e.copy({{header, 0}, {header, 1}})).size(), 2);
    });
}

void TestReportDesigner::commandAndUndoRestoreTheTemplate()
{
    // Compares serialized templates instead of single fields, so a change that undo fails to take
    // back shows up wherever save() writes it.
    QFETCH(Edit, edit);
    DesignEditor editor(ranking());
    const QByteArray before = editor.reportTemplate().save();
    edit(editor);
    const QByteArray after = editor.reportTemplate().save();
    // Without this, an edit that did nothing would pass the undo check below.
    QVERIFY(after != before);
    // One user action has to be one step, however many objects it touches. The single undo() below
    // relies on that.
    QCOMPARE(editor.undoStack()->count(), 1);
    editor.undoStack()->undo();
    QCOMPARE(editor.reportTemplate().save(), before);
    editor.undoStack()->redo();
    QCOMPARE(editor.reportTemplate().save(), after);
    // What the designer hands back loads and saves again to the same bytes.
    ReportTemplate again;
    QString error;
    QVERIFY2(again.load(after, &error), qPrintable(error));
    QCOMPARE(again.save(), after);
}

void TestReportDesigner::snapping_data()
{
    QTest::addColumn<QRect>("moving");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QPoint>("expected");
    // Another object spans x 500..800, y 200..260; the grid is 1 mm, the catch distance 1.5 mm.
    QTest::newRow("grid") << QRect(0, 0, 100, 40) << QPoint(23, 37) << QPoint(20, 40);
    // The left edge would land on 812, 12 from the other object's right edge at 800. That is
    // within 15, so the edge wins over the grid line at 810.
    QTest::newRow("left edge to right edge") << QRect(0, 0, 100, 40) << QPoint(812, 0) << QPoint(800, 0);
    // The moving right edge counts too: 393 + 100 = 493, 7 short of 500, so the delta grows to
    // 400.
    QTest::newRow("right edge to left edge") << QRect(0, 0, 100, 40) << QPoint(393, 0) << QPoint(400, 0);
    QTest::newRow("top to bottom") << QRect(0, 0, 100, 40) << QPoint(0, 266) << QPoint(0, 260);
    // 823 is 23 away from 800, beyond the catch distance, so the grid decides and gives 820.
    QTest::newRow("too far: grid") << QRect(0, 0, 100, 40) << QPoint(823, 0) << QPoint(820, 0);
    // The position is rounded, not the delta: 3 + 10 = 13 goes to 10 and 7 + 10 = 17 goes to 20,
    // which makes the delta 7 and 13.
    QTest::newRow("off-grid start lands on grid") << QRect(3, 7, 100, 40) << QPoint(10, 10) << QPoint(7, 13);
}

void TestReportDesigner::snapping()
{
    QFETCH(QRect, moving);
    QFETCH(QPoint, delta);
    QFETCH(QPoint, expected);
    const SnapTargets targets = SnapTargets::of({QRect(500, 200, 300, 60)});
    // The result is a corrected delta, not a position. The last two arguments are the grid step
    // and the catch distance in tenths of a millimetre.
    QCOMPARE(snapMove(moving, delta, targets, 10, 15), expected);
}

void TestReportDesigner::resizingByHandles()
{
    const SnapTargets targets = SnapTargets::of({QRect(500, 200, 300, 60)});
    const QRect r(100, 100, 200, 50);
    // Bottom right handle: both far edges move, the right one catches the other object's left edge.
    QCOMPARE(resizeBy(r, handleEdges(4), QPoint(195, 33), targets, 10, 15), QRect(100, 100, 400, 80));
    // Left middle handle: only the left edge moves.
    QCOMPARE(resizeBy(r, handleEdges(7), QPoint(-42, 99), targets, 10, 15), QRect(60, 100, 240, 50));
    // Dragged past the opposite edge: the rectangle turns over instead of getting a negative size.
    QCOMPARE(resizeBy(r, handleEdges(1), QPoint(0, 80), targets, 10, 15), QRect(100, 150, 200, 30));
}

void TestReportDesigner::alignAndDistribute()
{
    const QVector<QRect> rects{QRect(100, 100, 200, 50), QRect(400, 130, 100, 30), QRect(700, 300, 50, 80)};
    // The first rectangle is the reference: its right edge, 100 + 200 = 300, is where the others
    // must end.
    const QVector<QRect> right = alignedRects(rects, AlignMode::Right);
    // Adds left and width because QRect::right() is one less than that sum.
    for (const QRect& r : right)
        QCOMPARE(r.left() + r.width(), 300);
    const QVector<QRect> middle = alignedRects(rects, AlignMode::VCenter);
    // Compares doubled centres to stay in whole numbers: 100 * 2 + 50 = 250. The 80 high rectangle
    // therefore has to start at 85.
    for (const QRect& r : middle)
        QCOMPARE(r.top() * 2 + r.height(), 250);
    // Three widths 200 + 100 + 50 over 100..750: two gaps of 150.
    const QVector<QRect> spread = distributedRects({rects[2], rects[0], rects[1]}, Qt::Horizontal);
    // Results come back in the order of the input, not from left to right. The input is shuffled
    // to prove it: spread[1] is rects[0], spread[2] is rects[1] and spread[0] is rects[2].
    QCOMPARE(spread[1].left(), 100);
    QCOMPARE(spread[2].left(), 450);
    QCOMPARE(spread[0].left(), 700);
    // Distributing horizontally must leave the vertical position alone.
    QCOMPARE(spread[2].top(), 130);
}

// Each name is tried on the object "Picture1", which shares its band with "Title1".
void TestReportDesigner::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("free") << QStringLiteral("Mudur") << true;
    QTest::newRow("Turkish letters") << QStringLiteral("OkulMüdürü") << true;
    QTest::newRow("its own name") << QStringLiteral("Picture1") << true;
    QTest::newRow("another object's") << QStringLiteral("Title1") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("blank inside") << QStringLiteral("Okul Muduru") << false;
    QTest::newRow("digit first") << QStringLiteral("1Memo") << false;
    QTest::newRow("row counter") << QStringLiteral("Line") << false;
    QTest::newRow("page number") << QStringLiteral("Page") << false;
    QTest::newRow("script word") << QStringLiteral("function") << false;
    QTest::newRow("script global") << QStringLiteral("Math") << false;
    // The template in this test is given no dataset, so the name has to be refused whatever data a
    // design uses.
    QTest::newRow("dataset") << QStringLiteral("Sorgu") << false;
    QTest::newRow("engine internal") << QStringLiteral("__data") << false;
}

void TestReportDesigner::names()
{
    QFETCH(QString, name);
    QFETCH(bool, allowed);
    ReportTemplate t;
    Band b = band(BandKind::PageHeader, QStringLiteral("PageHeader1"), 100,
                  {text(QStringLiteral("Picture1"), {}, QRect(0, 0, 10, 10)),
                   text(QStringLiteral("Title1"), {}, QRect(0, 0, 10, 10))});
    t.bands << b;
    // nameProblem() returns a reason, empty when the name is fine. The reference tells it which
    // object is being named, so that "Picture1" does not collide with itself.
    QCOMPARE(nameProblem(t, name, {0, 0}).isEmpty(), allowed);
    // Renaming through the editor is refused the same way.
    DesignEditor editor(t);
    ReportObject o = *editor.object({0, 0});
    o.name = name;
    QString problem;
    // The result and the message must agree: setObject() returns false exactly when it fills in a
    // problem.
    QCOMPARE(editor.setObject({0, 0}, o, &problem), allowed);
    QCOMPARE(problem.isEmpty(), allowed);
    // A refused name leaves nothing to undo; keeping one's own name changes nothing either.
    QCOMPARE(editor.undoStack()->count(), allowed && name != QLatin1String("Picture1") ? 1 : 0);
}

void TestReportDesigner::freshNamesSkipTakenOnes()
{
    DesignEditor editor(ranking());
    const int summary = bandOf(editor.reportTemplate(), BandKind::ReportSummary);
    // Gathers names from all bands, because a name has to be unique in the whole template and not
    // just within its band.
    QSet<QString> names;
    for (const Band& b : editor.reportTemplate().bands)
        for (const ReportObject& o : b.objects)
            names << o.name;
    for (int k = 0; k < 3; ++k) {
        ReportObject o;
        o.kind = k == 0 ? ObjectKind::Text : k == 1 ? ObjectKind::Picture : ObjectKind::Line;
        o.name = QStringLiteral("Picture1"); // taken: replaced
        const ObjectRef ref = editor.addObject(summary, o);
        const QString name = editor.object(ref)->name;
        QVERIFY2(!names.contains(name), qPrintable(name));
        QVERIFY(nameProblem(editor.reportTemplate(), name, ref).isEmpty());
        // Remembered for the next rounds, so objects added by this loop must not share a name with
        // each other either.
        names << name;
    }
    // A pasted copy next to its original gets its own name too.
    const QVector<ObjectRef> pasted = editor.paste(summary, editor.copy({{summary, 0}}));
    QCOMPARE(pasted.size(), 1);
    QVERIFY(!names.contains(editor.object(pasted[0])->name));
    // A paste lands 2 mm to the right and below the original, so the copy does not hide it.
    QCOMPARE(editor.object(pasted[0])->geometry, editor.object({summary, 0})->geometry.translated(20, 20));
}

// Puts each expression the field picker offers into its own text, T0, T1 and so on, behind "x ".
// It then fills the report and reads back what was printed, so an expression the engine cannot
// evaluate is noticed.
void TestReportDesigner::everyPickedFieldPrints()
{
    ReportTemplate t;
    t.variables << aggregate(QStringLiteral("SumV"), AggregateKind::Sum, QStringLiteral("D.\"V\""));
    // The second dataset has a space and Turkish letters in its name, so the picker's expressions
    // have to cope with both.
    const QVector<ReportDataset> data{rows({QStringLiteral("Ad"), QStringLiteral("V")},
                                           {{QStringLiteral("Ayşe"), 3}, {QStringLiteral("Can"), 4}}),
                                      ReportDataset(QStringLiteral("Sınav Tanımları"),
                                                    {QStringLiteral("SinavAdi")},
                                                    {{QStringLiteral("Deneme")}})};
    const QVector<FieldChoice> choices = fieldChoices(t, data);
    QVector<ReportObject> objects;
    for (int k = 0; k < choices.size(); ++k)
        objects << text(QStringLiteral("T%1").arg(k), QStringLiteral("x ") + choices[k].expression,
                        QRect(0, 0, 500, 40));
    Band b = band(BandKind::Data, QStringLiteral("Data1"), 50, objects);
    b.dataset = QStringLiteral("D");
    t.bands << b;
    QCOMPARE(testRunErrors(t, data, {}), QStringList());
    const ReportDocument doc = ReportFiller(t, data).fill();
    QStringList printed;
    // The band prints once for each of the two rows of "D", so index 1 is the text from the second
    // row. value() gives an empty string instead of failing if a text printed less often.
    for (int k = 0; k < choices.size(); ++k)
        printed << textsOf(doc, QStringLiteral("T%1").arg(k)).value(1);
    QVERIFY(printed.contains(QStringLiteral("x Can")));
    // The band runs over "D", not over this dataset. A field from a dataset with one row still has
    // to print inside it.
    QVERIFY(printed.contains(QStringLiteral("x Deneme")));
    QVERIFY(printed.contains(QStringLiteral("x 2"))); // row counter of the second row
    QVERIFY(printed.contains(QStringLiteral("x 1"))); // page number and total pages
    QVERIFY(
        printed.contains(QStringLiteral("x ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
    // Variables of the template come after the fields in the picker's list.
    QCOMPARE(choices.last().expression, QStringLiteral("[SumV]"));
    // Only the field is quoted. The dataset name stays bare even when it contains a space.
    QCOMPARE(fieldExpression(QStringLiteral("Ogrenci Bilgileri"), QStringLiteral("Ad")),
             QStringLiteral("[Ogrenci Bilgileri.\"Ad\"]"));
}

// Three runs over the same template, each asking about one name. The scripts of "Bad" and of the
// band both fail, yet each run must report only the errors of the name it was given.
void TestReportDesigner::scriptTestRunShowsItsErrors()
{
    ReportTemplate t;
    ReportObject good = text(QStringLiteral("Good"), QStringLiteral("[D.\"Ad\"]"), QRect(0, 0, 300, 40));
    ReportObject bad = text(QStringLiteral("Bad"), QStringLiteral("x"), QRect(0, 40, 300, 40));
    // A syntax error, while the band's script below parses and fails only when it runs. Both sorts
    // have to be reported.
    bad.beforePrint = QStringLiteral("Bad.text = ;");
    Band b = band(BandKind::Data, QStringLiteral("Data1"), 100, {good, bad});
    b.dataset = QStringLiteral("D");
    b.beforePrint = QStringLiteral("undefinedThing();");
    t.bands << b;
    const QVector<ReportDataset> data{rows({QStringLiteral("Ad")}, {{QStringLiteral("Ayşe")}})};
    QCOMPARE(testRunErrors(t, data, QStringLiteral("Good")), QStringList());
    const QStringList objectErrors = testRunErrors(t, data, QStringLiteral("Bad"));
    QCOMPARE(objectErrors.size(), 1);
    QVERIFY(objectErrors[0].startsWith(QStringLiteral("Bad: ")));
    const QStringList bandErrors = testRunErrors(t, data, QStringLiteral("Data1"));
    QCOMPARE(bandErrors.size(), 1);
    QVERIFY(bandErrors[0].contains(QStringLiteral("undefinedThing")));
}

// The patterns use Turkish letters: g is the day, a the month, s the hour, d the minute and n the
// second. So "ss:dd" prints 14:05:09 as 14:05. QTest reads the plain literals as UTF-8, which
// keeps the Turkish letters intact.
void TestReportDesigner::formatPresetsPrintTurkish_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("thousands and decimal comma") << "#.##0,00" << QVariant(1234.5) << "1.234,50";
    QTest::newRow("millions, no decimals") << "#.##0" << QVariant(1234567) << "1.234.567";
    // -0.004 rounds to zero at two decimals, and the minus sign must go with it.
    QTest::newRow("minus zero") << "0,00" << QVariant(-0.004) << "0,00";
    QTest::newRow("number from a text") << "0,0" << QVariant(QStringLiteral("85.26")) << "85,3";
    // With no comma in the pattern, the point is the decimal sign and not a thousands separator.
    QTest::newRow("reports' point") << "0.00" << QVariant(12345.678) << "12345.68";
    QTest::newRow("percent") << "%0,00" << QVariant(42.5) << "%42,50";
    // The minus goes in front of the percent sign, not between it and the number.
    QTest::newRow("negative percent") << "%0" << QVariant(-3) << "-%3";
    QTest::newRow("date") << "gg.aa.yyyy" << QVariant(QDate(2026, 3, 1)) << "01.03.2026";
    QTest::newRow("month name") << "g aaaa yyyy" << QVariant(QDate(2026, 12, 14)) << "14 Aralık 2026";
    QTest::newRow("day name from a text")
        << "g aaaa yyyy gggg" << QVariant(QStringLiteral("2026-03-01")) << "1 Mart 2026 Pazar";
    QTest::newRow("date and time") << "gg.aa.yyyy ss:dd"
                                   << QVariant(QDateTime(QDate(2026, 12, 14), QTime(14, 5, 9)))
                                   << "14.12.2026 14:05";
    QTest::newRow("time") << "ss:dd:nn" << QVariant(QTime(8, 3, 0)) << "08:03:00";
    QTest::newRow("time from a text") << "ss:dd" << QVariant(QStringLiteral("2026-12-14 09:30")) << "09:30";
    // A text that cannot be read as a date is printed unchanged, not blanked.
    QTest::newRow("not a date stays as it is")
        << "gg.aa.yyyy" << QVariant(QStringLiteral("yarın")) << "yarın";
}

void TestReportDesigner::formatPresetsPrintTurkish()
{
    QFETCH(QString, pattern);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    const QVector<FormatPreset> presets = formatPresets();
    int found = -1;
    // The opening bracket matters: without it "0,00" would also match a label ending in
    // "#.##0,00)".
    for (int i = 0; i < presets.size(); ++i)
        if (presets[i].label.endsWith(QStringLiteral("(%1)").arg(pattern)))
            found = i;
    // Index 0 counts as a miss just like -1, so none of these patterns may be the first preset.
    QVERIFY2(found > 0, qPrintable(pattern));
    // Looking up the preset's own format must lead back to the same entry, so no earlier preset
    // may shadow it.
    QCOMPARE(presetIndex(presets[found].format), found);
    QCOMPARE(formatValue(value, presets[found].format), expected);
}

// Draws one template twice, through the canvas widget and through the page painter, at the same
// scale. It then compares the inside of each object pixel by pixel.
void TestReportDesigner::canvasDrawsObjectsAsThePageDoes()
{
    ReportObject title =
        text(QStringLiteral("Title"), QStringLiteral("Okul Müdürü"), QRect(100, 40, 600, 80));
    title.font.size = 14;
    title.font.bold = true;
    title.align = Qt::AlignCenter;
    title.frameSides = 15;
    title.background = QColor(0xff, 0xf4, 0xc0);
    ReportObject code = text(QStringLiteral("Code"), QStringLiteral("20260417"), QRect(800, 40, 500, 160));
    code.kind = ObjectKind::Barcode;
    // A background covers the canvas's grid, which the page does not have.
    code.background = Qt::white;
    ReportObject tick = text(QStringLiteral("Tick"), QStringLiteral("1"), QRect(1400, 60, 60, 60));
    tick.kind = ObjectKind::CheckBox;
    tick.background = Qt::white;
    ReportTemplate t;
    t.bands << band(BandKind::ReportTitle, QStringLiteral("Title1"), 260, {title, code, tick});

    // Half a pixel per tenth of a millimetre on both: every edge of these objects falls on a pixel.
    DesignEditor editor(t);
    DesignCanvas canvas(&editor);
    // Zoom 1 stands for the screen's logical resolution, with 254 units to the inch. Dividing that
    // out leaves 0.5 pixels per unit on any screen; at 96 dpi the zoom is about 1.32.
    canvas.setZoom(0.5 * 254.0 / canvas.logicalDpiX());
    const QImage designed = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const ReportDocument doc = ReportFiller(t, {}).fill();
    QCOMPARE(doc.pageCount(), 1);
    QImage printed(t.page.width() / 2, t.page.height() / 2, QImage::Format_RGB32);
    // Point sizes become pixels by the resolution of the device, so the image has to claim the
    // canvas's. At 96 dpi that is 96 / 0.0254, rounded to 3780 dots per metre.
    printed.setDotsPerMeterX(int(std::lround(canvas.logicalDpiX() / 0.0254)));
    printed.setDotsPerMeterY(int(std::lround(canvas.logicalDpiY() / 0.0254)));
    // A new QImage holds undefined pixels, so the paper has to be painted first.
    printed.fill(Qt::white);
    {
        // The block ends the painter before the image is read.
        QPainter p(&printed);
        paintPage(p, doc, 0, 0.5);
    }

    for (const ReportObject& o : t.bands[0].objects) {
        // One pixel in from the edges: the canvas outlines frameless objects there.
        const QSize size = o.geometry.size() / 2 - QSize(2, 2);
        const QPoint onCanvas = canvas.toCanvas(0, o.geometry.topLeft()) + QPoint(1, 1);
        // Adding the margins is enough here because the only band starts at the top of the
        // printable area.
        const QPoint onPage =
            QPoint(t.page.marginLeft + o.geometry.x(), t.page.marginTop + o.geometry.y()) / 2 + QPoint(1, 1);
        int different = 0, inked = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QRgb a = designed.pixel(onCanvas + QPoint(x, y));
                const QRgb b = printed.pixel(onPage + QPoint(x, y));
                // Allows 8 of 255 levels per channel for rounding. A pixel counts once, however
                // many of its channels are off.
                different += std::abs(qRed(a) - qRed(b)) > 8 || std::abs(qGreen(a) - qGreen(b)) > 8 ||
                             std::abs(qBlue(a) - qBlue(b)) > 8;
                // Counts dark pixels on the printed page only. Two blank areas would match
                // perfectly and prove nothing.
                inked += qGray(b) < 128;
            }
        QVERIFY2(inked > 20, qPrintable(o.name)); // something was drawn to compare
        QVERIFY2(different == 0,
                 qPrintable(QStringLiteral("%1: %2 pixels differ").arg(o.name).arg(different)));
    }
}

// Supplies main() with the application object the canvas needs. The class sits in a .cpp file, so
// its moc output has to be included here.
QTEST_MAIN(TestReportDesigner)
#include "tst_report_designer.moc"
