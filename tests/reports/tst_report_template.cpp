// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_engine/ReportTemplate.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace report;

// Stored templates must come back byte for byte, and keep what this version does not know.
class TestReportTemplate : public QObject {
    Q_OBJECT
private slots:
    void savedTemplateRoundTripsByteIdentical();
    void unknownKeysAreKeptAtEveryLevel();
    void rejectsWhatItCannotKeep_data();
    void rejectsWhatItCannotKeep();
};

void TestReportTemplate::savedTemplateRoundTripsByteIdentical()
{
    // Each part of the format gets a value here: page, dataset, group, variable, script and one
    // band with four kinds of object, so a single save and load passes through all of them.
    ReportTemplate t;
    t.name = QStringLiteral("Genel Derece Listesi");
    t.page.landscape = true;
    t.page.marginLeft = 150;
    // Sizes are in tenths of a millimetre: B4 is 250 by 353 mm. They are given upright, and
    // landscape makes width() return the longer side, 3530, as checked at the end.
    t.page.paperWidth = 2500; // B4
    t.page.paperHeight = 3530;
    t.datasets << DatasetDef{QStringLiteral("Sorgu"), {QStringLiteral("Ad"), QStringLiteral("Puan")}, {}};
    t.groups << Group{
        QStringLiteral("Sinif"), QStringLiteral("Sorgu.\"Sinif\""), true, true, false, true, {}, {}};
    t.groups[0].outline = QStringLiteral("[Sorgu.\"Sinif\"]. sınıf");
    Variable v;
    v.name = QStringLiteral("OrtPuan");
    v.aggregate = AggregateKind::Avg;
    v.expression = QStringLiteral("Sorgu.\"Puan\"");
    v.reset = ResetScope::Group;
    t.variables << v;
    t.script = QStringLiteral("var x = 1;\n");
    Band b;
    b.kind = BandKind::Data;
    b.name = QStringLiteral("Veri");
    b.dataset = QStringLiteral("Sorgu");
    ReportObject o;
    o.name = QStringLiteral("Memo1");
    o.text = QStringLiteral("[Sorgu.\"Ad\"] — ÖĞRENCİ");
    o.geometry = QRect(10, 0, 400, 50);
    // A half size shows up any rounding to whole points: stored as an integer, 8.5 could not come
    // back.
    o.font.size = 8.5;
    o.font.bold = true;
    o.format.kind = QStringLiteral("number");
    o.format.decimalSeparator = QStringLiteral(".");
    o.background = QColor(226, 226, 226);
    o.align = Qt::AlignRight | Qt::AlignVCenter;
    ReportObject pic;
    pic.kind = ObjectKind::Picture;
    pic.name = QStringLiteral("Picture1");
    // Length 20 takes the literal's 19 bytes and its closing zero, so the picture holds a zero
    // byte and bytes that are not text, which must survive being stored inside JSON.
    pic.picture = QByteArray("\x89PNG\r\n\x1a\n fake bytes", 20);
    ReportObject code;
    code.kind = ObjectKind::Barcode;
    code.name = QStringLiteral("Barcode1");
    code.text = QStringLiteral("[Sorgu.\"OgrNo\"]");
    code.showText = false;
    ReportObject tick;
    tick.kind = ObjectKind::CheckBox;
    tick.name = QStringLiteral("CheckBox1");
    tick.text = QStringLiteral("[Sorgu.\"Puan\" >= 50]");
    // The order counts: the checks below reach these objects by index, from 0 for the memo to 3
    // for the check box.
    b.objects << o << pic << code << tick;
    t.bands << b;

    const QByteArray first = t.save();
    ReportTemplate loaded;
    QString error;
    QVERIFY2(loaded.load(first, &error), qPrintable(error));
    // Equal bytes prove that load() kept whatever save() wrote. A field that save() left out would
    // be missing from both sides and go unnoticed, so single fields are compared as well.
    QCOMPARE(loaded.save(), first);
    QCOMPARE(loaded.bands[0].objects[0].font.size, 8.5);
    QCOMPARE(loaded.bands[0].objects[1].picture, pic.picture);
    QCOMPARE(loaded.groups[0].newPage, true);
    QCOMPARE(loaded.bands[0].objects[2].kind, ObjectKind::Barcode);
    QCOMPARE(loaded.bands[0].objects[2].showText, false);
    QCOMPARE(loaded.bands[0].objects[3].kind, ObjectKind::CheckBox);
    QCOMPARE(loaded.groups[0].outline, t.groups[0].outline);
    QCOMPARE(loaded.page, t.page);
    QCOMPARE(loaded.page.width(), 3530);
}

// The literal is parsed and written out again before use, because the byte comparison needs the
// key order and indentation of Qt's own JSON writer.
void TestReportTemplate::unknownKeysAreKeptAtEveryLevel()
{
    // As a newer version might write it: unknown keys at the root, in the page, in a band, in an
    // object and inside an object's font.
    const QByteArray stored = QJsonDocument(QJsonDocument::fromJson(R"({
        "schema": "velmora-report", "version": 1, "designerGrid": 25,
        "page": {"orientation": "landscape", "paper": "A4", "watermark": {"text": "TASLAK"}},
        "bands": [{"kind": "pageHeader", "name": "Baslik", "height": 120, "outline": "x",
                   "objects": [{"name": "Memo1", "text": "Rapor", "w": 500, "h": 60,
                                "hint": [1, 2], "font": {"size": 14, "bold": true, "charset": 162}}]}]
    })"))
                                  .toJson(QJsonDocument::Indented);
    ReportTemplate t;
    QString error;
    QVERIFY2(t.load(stored, &error), qPrintable(error));
    QCOMPARE(t.bands[0].objects[0].font.size, 14.0);
    QVERIFY(t.page.landscape);
    // Equality also means that save() adds nothing: the stored text has no datasets or margins, so
    // defaults must stay unwritten.
    QCOMPARE(t.save(), stored);

    // An edit keeps the unknown keys too.
    t.bands[0].objects[0].font.bold = false;
    const QJsonObject edited = QJsonDocument::fromJson(t.save()).object();
    const QJsonObject font =
        edited[QLatin1String("bands")][0][QLatin1String("objects")][0][QLatin1String("font")].toObject();
    QCOMPARE(font[QLatin1String("charset")].toInt(), 162);
    // Turning bold off removes the key instead of writing false. The old true must not return from
    // the kept source either, as the unknown charset does.
    QVERIFY(!font.contains(QLatin1String("bold")));
    // Indexing a missing key gives an undefined value and then an empty string, so a lost
    // watermark fails the comparison without a crash.
    QCOMPARE(edited[QLatin1String("page")][QLatin1String("watermark")][QLatin1String("text")].toString(),
             QStringLiteral("TASLAK"));
}

void TestReportTemplate::rejectsWhatItCannotKeep_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");
    // No text is given for this row, so the test asks just for some message and does not depend on
    // the JSON parser's wording.
    QTest::newRow("not json") << QByteArray("{") << QString();
    QTest::newRow("other schema") << QByteArray(R"({"schema":"x","version":1})")
                                  << QStringLiteral("not a report template");
    QTest::newRow("newer version") << QByteArray(R"({"schema":"velmora-report","version":99})")
                                   << QStringLiteral("unsupported template version 99");
    QTest::newRow("unknown band kind")
        << QByteArray(R"({"schema":"velmora-report","version":1,"bands":[{"kind":"column"}]})")
        << QStringLiteral("unknown value \"column\" of \"kind\"");
    QTest::newRow("wrong type") << QByteArray(
                                       R"({"schema":"velmora-report","version":1,"bands":[{"height":"x"}]})")
                                << QStringLiteral("\"height\" has the wrong type");
}

void TestReportTemplate::rejectsWhatItCannotKeep()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    ReportTemplate t;
    // A marker set before loading: a failed load() must leave the target as it was, not half
    // filled.
    t.name = QStringLiteral("unchanged");
    QString message;
    QVERIFY(!t.load(json, &message));
    QVERIFY(!message.isEmpty());
    if (!error.isEmpty())
        QCOMPARE(message, error);
    QCOMPARE(t.name, QStringLiteral("unchanged"));
}

QTEST_GUILESS_MAIN(TestReportTemplate)
#include "tst_report_template.moc"
