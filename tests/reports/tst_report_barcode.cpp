// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportBuilder.h"
#include "report_engine/Code128.h"
#include "report_engine/Exporters.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace testing;

// Code 128 symbols against values worked out by hand from the symbology's rules, the bar code and
// check box objects filled from data, and printed bar codes read back by a bar code reader
// (zbarimg) from the PNG and from the PDF.
class TestReportBarcode : public QObject {
    Q_OBJECT
private slots:
    void symbols_data();
    void symbols();
    void patternsAreElevenModulesWithEvenBars();
    void filledFromTheRows();
    void printedCodesReadBack_data();
    void printedCodesReadBack();
};

using Symbols = QVector<int>;

// In the expected lists 104 and 105 start code sets B and C, 99 switches to C, 100 switches back
// to B, and 106 stops. In B a value is the character code less 32, so "A" is 65 - 32 = 33; in C
// one value holds two digits. The number before 106 is the check symbol.
void TestReportBarcode::symbols_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Symbols>("expected"); // empty: the text cannot be encoded
    // Check symbol: (start + sum of position x value) mod 103, positions from 1.
    // 105 + 12 + 2*34 + 3*56 = 353 -> 44
    QTest::newRow("even digits: code set C") << "123456" << Symbols{105, 12, 34, 56, 44, 106};
    // 105 + 12 = 117 -> 14
    QTest::newRow("two digits alone: C") << "12" << Symbols{105, 12, 14, 106};
    // 104 + 23 = 127 -> 24 ('7' is 55 - 32 = 23 in code set B)
    QTest::newRow("one digit: B") << "7" << Symbols{104, 23, 24, 106};
    // 104 + 17 + 2*99 + 3*23 + 4*45 = 568 -> 53
    QTest::newRow("odd digits: first in B") << "12345" << Symbols{104, 17, 99, 23, 45, 53, 106};
    // 104 + 33 + 2*34 + 3*17 + 4*18 = 328 -> 19
    QTest::newRow("two digits at the end stay in B") << "AB12" << Symbols{104, 33, 34, 17, 18, 19, 106};
    // 104 + 33 + 2*99 + 3*12 + 4*34 + 5*56 + 6*78 = 1255 -> 19
    QTest::newRow("four or more digits at the end: C")
        << "A12345678" << Symbols{104, 33, 99, 12, 34, 56, 78, 19, 106};
    // 104 + 33 + 68 + 51 + 72 + 5*19 + 6*20 + 7*35 + 8*36 = 1076 -> 46
    QTest::newRow("four digits inside stay in B")
        << "AB1234CD" << Symbols{104, 33, 34, 17, 18, 19, 20, 35, 36, 46, 106};
    // 104 + 33 + 68 + 105 + 4*99 + 5*12 + 6*34 + 7*56 + 8*100 + 9*36 + 10*37 + 11*38 = 3274 -> 81
    QTest::newRow("six digits inside: C and back to B")
        << "ABC123456DEF" << Symbols{104, 33, 34, 35, 99, 12, 34, 56, 100, 36, 37, 38, 81, 106};
    // Code set B has no place for these letters, so the whole text is refused, even though "r12"
    // could be encoded.
    QTest::newRow("Turkish letter") << QStringLiteral("Öğr12") << Symbols{};
    // Empty text is refused too, rather than giving a symbol with only start, check and stop.
    QTest::newRow("empty") << QString() << Symbols{};
}

// An empty expected list stands for a refusal: encode() must then return false and give a reason.
void TestReportBarcode::symbols()
{
    QFETCH(QString, text);
    QFETCH(Symbols, expected);
    Symbols symbols;
    QString error;
    QCOMPARE(code128::encode(text, &symbols, &error), !expected.isEmpty());
    if (expected.isEmpty())
        QVERIFY(!error.isEmpty());
    else
        QCOMPARE(symbols, expected);
}

void TestReportBarcode::patternsAreElevenModulesWithEvenBars()
{
    // A mistyped entry of the pattern table breaks one of these: every symbol is 11 modules, its
    // bars add up to an even count, and no two symbols look alike.
    QSet<QByteArray> seen;
    // Runs over values 0 to 105, start symbols included. The stop symbol is left out because it
    // has seven elements instead of six and 13 modules instead of 11.
    for (int value = 0; value < code128::stop; ++value) {
        // The widths are raw numbers, not digit characters, and alternate between bar and space,
        // beginning with a bar. Indexes 0, 2 and 4 are therefore the bars.
        const QByteArray w = code128::widths({value});
        QCOMPARE(w.size(), 6);
        QCOMPARE(w[0] + w[1] + w[2] + w[3] + w[4] + w[5], 11);
        QCOMPARE((w[0] + w[2] + w[4]) % 2, 0);
        QVERIFY2(!seen.contains(w), qPrintable(QString::number(value)));
        seen.insert(w);
    }
    // Two entries are compared in full, since the rules above cannot tell whether a valid pattern
    // stands at the wrong value. This one adds up to 2+1+1+2+1+4 = 11.
    QCOMPARE(code128::widths({code128::startB}), QByteArray("\2\1\1\2\1\4"));
    // 2+3+3+1+1+1+2 = 13 modules, the 13 in the total below.
    QCOMPARE(code128::widths({code128::stop}), QByteArray("\2\3\3\1\1\1\2"));
    // Start, three pairs, check and stop, with ten modules of quiet zone on each side.
    QCOMPARE(code128::totalModules(code128::widths({105, 12, 34, 56, 44, 106})), 5 * 11 + 13 + 20);
}

namespace {

// One band for each student, with a bar code and a check box that take their contents from the
// row.
ReportTemplate cardTemplate()
{
    ReportObject code;
    code.kind = ObjectKind::Barcode;
    code.name = QStringLiteral("Barcode1");
    code.text = QStringLiteral("[D.\"OgrNo\"]");
    code.geometry = QRect(100, 20, 450, 150);
    ReportObject tick;
    tick.kind = ObjectKind::CheckBox;
    tick.name = QStringLiteral("CheckBox1");
    tick.text = QStringLiteral("[D.\"Geldi\"]");
    tick.geometry = QRect(700, 40, 50, 50);
    ReportTemplate t;
    t.bands << band(BandKind::Data, QStringLiteral("Veri"), 250, {code, tick});
    t.bands.last().dataset = QStringLiteral("D");
    return t;
}

// The field names must be the ones used in the template's expressions.
QVector<ReportDataset> cardRows(const QVector<QVector<QVariant>>& values)
{
    return {rows({QStringLiteral("OgrNo"), QStringLiteral("Geldi")}, values)};
}

// The pointers lead into the document passed in, so it must outlive them and stay unchanged. The
// loops go by reference for the same reason: a pointer to a loop copy would be invalid at once.
QVector<const Primitive*> itemsOf(const ReportDocument& doc, const QString& object)
{
    QVector<const Primitive*> out;
    for (const DocPage& page : doc.pages)
        for (const Primitive& p : page.items)
            if (p.object == object)
                out << &p;
    return out;
}

} // namespace

void TestReportBarcode::filledFromTheRows()
{
    // The rows mix types on purpose: the number 1234 must print as text, and the check box gets a
    // bool, an integer and two strings.
    const ReportDocument doc =
        ReportFiller(cardTemplate(), cardRows({{QStringLiteral("2026041"), true},
                                               {1234, 0},
                                               {QStringLiteral("Ayşe"), QStringLiteral("false")},
                                               {QStringLiteral("77"), QStringLiteral("E")}}))
            .fill();
    const auto codes = itemsOf(doc, QStringLiteral("Barcode1"));
    QCOMPARE(codes.size(), 3); // "Ayşe" cannot be written: no bar code, an error instead
    Symbols expected;
    QString error;
    // The expected bars come from the encoder itself, whose results symbols() checks against fixed
    // lists. What is tested here is that the filler passes them on unchanged.
    QVERIFY(code128::encode(QStringLiteral("2026041"), &expected, &error));
    QCOMPARE(codes[0]->kind, Primitive::Kind::Barcode);
    QCOMPARE(codes[0]->bars, code128::widths(expected));
    QCOMPARE(codes[0]->text(), QStringLiteral("2026041"));
    QCOMPARE(codes[1]->text(), QStringLiteral("1234"));
    // One bad row gives one error that begins with the object's name, and the rows after it are
    // still filled.
    QCOMPARE(errorTexts(doc).size(), 1);
    QVERIFY(errorTexts(doc).first().startsWith(QStringLiteral("Barcode1: ")));

    QVector<bool> ticks;
    for (const Primitive* p : itemsOf(doc, QStringLiteral("CheckBox1")))
        ticks << p->checked;
    // Four ticks against three bar codes: the row that lost its bar code keeps its check box. The
    // string "false" leaves the box empty and "E" ticks it.
    QCOMPARE(ticks, (QVector<bool>{true, false, false, true}));

    // Tables and texts carry the bar code's text.
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("codes.csv"));
    QVERIFY2(exportDocument(doc, QStringLiteral("csv"), csv, &error), qPrintable(error));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("2026041"));

    // Without its text under the bars, the bar code keeps the same bars.
    ReportTemplate bare = cardTemplate();
    // The first object of the only band is the bar code.
    bare.bands[0].objects[0].showText = false;
    const ReportDocument bareDoc = ReportFiller(bare, cardRows({{QStringLiteral("2026041"), 1}})).fill();
    QCOMPARE(itemsOf(bareDoc, QStringLiteral("Barcode1")).first()->bars, codes[0]->bars);
    QVERIFY(itemsOf(bareDoc, QStringLiteral("Barcode1")).first()->lines.isEmpty());
}

void TestReportBarcode::printedCodesReadBack_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("png") << "png";
    QTest::newRow("pdf through pdftoppm") << "pdf";
}

// Prints three numbers on a page, has zbarimg read the picture and compares the texts, so encoder,
// drawing and export are tested together.
void TestReportBarcode::printedCodesReadBack()
{
    QFETCH(QString, format);
    const QString reader = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    // Without the reader the test is skipped, not failed, as it is a separate program.
    if (reader.isEmpty())
        QSKIP("zbarimg (zbar-tools) is not installed");
    // The three numbers take different ways through the encoder: eight digits stay in code set C,
    // "A-1537" starts in B and changes to C for the last four digits, and "90210" has one digit in
    // B before its pairs.
    const QStringList numbers{QStringLiteral("20260417"), QStringLiteral("A-1537"), QStringLiteral("90210")};
    QVector<QVector<QVariant>> values;
    for (const QString& n : numbers)
        values.append({n, true});
    const ReportDocument doc = ReportFiller(cardTemplate(), cardRows(values)).fill();
    QVERIFY(doc.errors.isEmpty());
    QTemporaryDir dir;
    QString png = dir.filePath(QStringLiteral("codes.png")), error;
    if (format == QLatin1String("png")) {
        QVERIFY2(exportDocument(doc, format, png, &error), qPrintable(error));
    } else {
        const QString pdf = dir.filePath(QStringLiteral("codes.pdf"));
        QVERIFY2(exportDocument(doc, format, pdf, &error), qPrintable(error));
        QProcess render;
        // -singlefile renders the first page only and adds no page number to the name, so the
        // picture lands at the path already in png. All three codes therefore have to fit on page
        // 1.
        render.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                      QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("codes"))});
        // The picture must be complete before the reader opens it.
        QVERIFY(render.waitForFinished(30000));
        QCOMPARE(render.exitCode(), 0);
    }
    QProcess read;
    // --raw prints the bare text, one code to a line, without the name of the symbology in front.
    read.start(reader, {QStringLiteral("-q"), QStringLiteral("--raw"), png});
    QVERIFY(read.waitForFinished(30000));
    QStringList found =
        QString::fromUtf8(read.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The reader may report the codes in another order than they were printed, so both lists are
    // sorted before they are compared.
    found.sort();
    QStringList wanted = numbers;
    wanted.sort();
    QCOMPARE(found, wanted);
}

QTEST_MAIN(TestReportBarcode)
#include "tst_report_barcode.moc"
