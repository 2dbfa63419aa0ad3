// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The golden frames: camera pictures of filled answer sheets, one folder per case, each with the
// strings the reader must return. The frames were taken by the synthetic camera
// (golden/make-golden.sh) and are kept as files, so a change anywhere between the JPEG decoder and
// the bubble decision shows up here. Both reading modes must read every case, except the hand-held
// troubles only the robust mode masters ("modes": "robust"): bent and curled sheets it reads, and
// pictures it must refuse for a stated reason (a sheet cut off by the picture's edge, too dark,
// too far away, blurred).
#include "reading/SheetReading.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <algorithm>

class TestGoldenFrames : public QObject {
    Q_OBJECT
private slots:
    void readsTheExpectedStrings_data();
    void readsTheExpectedStrings();
    void aBentSheetWithoutVisibleRingsIsRefused();
};

void TestGoldenFrames::readsTheExpectedStrings_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<ReadingMode>("mode");
    const QDir golden(QStringLiteral(VELMORA_GOLDEN_DIR));
    const QStringList cases = golden.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QVERIFY2(cases.size() >= 10, "golden cases missing");
    for (const QString& name : cases) {
        QFile file(golden.filePath(name) + QStringLiteral("/expected.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject expected = QJsonDocument::fromJson(file.readAll()).object();
        if (expected.value(QStringLiteral("modes")).toString() != QLatin1String("robust"))
            QTest::addRow("%s standard", qPrintable(name)) << golden.filePath(name) << ReadingMode::Standard;
        QTest::addRow("%s robust", qPrintable(name)) << golden.filePath(name) << ReadingMode::Robust;
    }
}

void TestGoldenFrames::readsTheExpectedStrings()
{
    QFETCH(QString, folder);
    QFETCH(ReadingMode, mode);
    QFile file(folder + QStringLiteral("/expected.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject expected = QJsonDocument::fromJson(file.readAll()).object();
    const QImage frame(folder + QStringLiteral("/frame.jpg"));
    QVERIFY(!frame.isNull());

    ReadingSettings settings;
    settings.markThreshold = expected.value(QStringLiteral("min")).toInt();
    settings.doubleMarkGap = expected.value(QStringLiteral("diff")).toInt();
    settings.mode = mode;
    const FrameReading r = readWholeFrame(frame, 20, settings);
    if (expected.contains(QStringLiteral("reason"))) {
        QCOMPARE(refusalCode(r.refusal), expected.value(QStringLiteral("reason")).toString());
        return;
    }
    // Read as a sheet: at most a doubtful number or booklet (a case may ask for one) refuses it.
    QVERIFY2(r.refusal == Refusal::None || r.refusal == Refusal::DoubtfulNumber ||
                 r.refusal == Refusal::DoubtfulBooklet,
             qPrintable(refusalCode(r.refusal)));
    QCOMPARE(questionCount(r.analysis.formType), expected.value(QStringLiteral("form")).toInt());
    QCOMPARE(r.number, expected.value(QStringLiteral("number")).toString());
    QCOMPARE(r.booklet, expected.value(QStringLiteral("booklet")).toString());
    // An answer may differ only where the reader said it was in doubt, and only in a few places:
    // a doubtful question is shown to the teacher, a wrong sure one is scored.
    const QString answers = expected.value(QStringLiteral("answers")).toString();
    QCOMPARE(r.answers.size(), answers.size());
    int differing = 0;
    for (qsizetype q = 0; q < answers.size(); ++q) {
        if (r.answers[q] == answers[q])
            continue;
        ++differing;
        const bool doubtful = std::find(r.doubtfulQuestions.begin(), r.doubtfulQuestions.end(), int(q)) !=
                              r.doubtfulQuestions.end();
        QVERIFY2(doubtful, qPrintable(QStringLiteral("question %1 read as '%2' without doubt, expected '%3'")
                                          .arg(q + 1)
                                          .arg(r.answers[q])
                                          .arg(answers[q])));
    }
    QVERIFY2(differing <= 2, qPrintable(QStringLiteral("%1 answers differ").arg(differing)));
}

// The bubbles' printed rings are what carries the reading across a bend. Where they cannot be
// seen the bend cannot be
// checked, and the sheet is refused rather than read from places that may be beside its bubbles.
// The rings are washed out here: every light pixel made white, only the lines and marks left.
void TestGoldenFrames::aBentSheetWithoutVisibleRingsIsRefused()
{
    const QDir golden(QStringLiteral(VELMORA_GOLDEN_DIR));
    QImage frame(golden.filePath(QStringLiteral("bow_5_50/frame.jpg")));
    QVERIFY(!frame.isNull());
    frame.convertTo(QImage::Format_RGB888);
    for (int y = 0; y < frame.height(); ++y) {
        uchar* p = frame.scanLine(y);
        for (int x = 0; x < frame.width(); ++x, p += 3) {
            const uchar level = *std::min_element(p, p + 3) > 120 ? 255 : std::min({p[0], p[1], p[2]});
            p[0] = p[1] = p[2] = level;
        }
    }
    ReadingSettings settings;
    settings.mode = ReadingMode::Robust;
    const FrameReading r = readWholeFrame(frame, 20, settings);
    QCOMPARE(questionCount(r.analysis.formType), 50);
    QVERIFY2(r.bend > 0.02, qPrintable(QString::number(r.bend)));
    QVERIFY2(r.refusal == Refusal::Bent, qPrintable(QStringLiteral("refusal '%1', bend %2, found %3, spread %4")
                                                        .arg(refusalCode(r.refusal))
                                                        .arg(r.bend)
                                                        .arg(r.bubblesFound)
                                                        .arg(r.spread)));
    QVERIFY(r.confidence <= 0.5);
}

QTEST_GUILESS_MAIN(TestGoldenFrames)
#include "test_golden_frames.moc"
