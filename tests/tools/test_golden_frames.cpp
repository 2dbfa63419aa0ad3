// The golden frames: camera pictures of filled answer sheets, one folder per case, each with the
// strings the reader must return. The frames were taken by the synthetic camera
// (golden/make-golden.sh) and are kept as files, so a change anywhere between the JPEG decoder and
// the bubble decision shows up here. Both reading modes must read every case.
#include "reading/SheetReading.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

class TestGoldenFrames : public QObject {
    Q_OBJECT
private slots:
    void readsTheExpectedStrings_data();
    void readsTheExpectedStrings();
};

void TestGoldenFrames::readsTheExpectedStrings_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<ReadingMode>("mode");
    const QDir golden(QStringLiteral(VELMORA_GOLDEN_DIR));
    const QStringList cases = golden.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QVERIFY2(cases.size() >= 10, "golden cases missing");
    for (const QString& name : cases) {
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
    settings.MinOkuma = expected.value(QStringLiteral("min")).toInt();
    settings.Ciftark = expected.value(QStringLiteral("diff")).toInt();
    settings.mode = mode;
    const FrameReading r = readWholeFrame(frame, 20, settings);
    QCOMPARE(questionCount(r.analysis.formType), expected.value(QStringLiteral("form")).toInt());
    QCOMPARE(r.number, expected.value(QStringLiteral("number")).toString());
    QCOMPARE(r.booklet, expected.value(QStringLiteral("booklet")).toString());
    QCOMPARE(r.answers, expected.value(QStringLiteral("answers")).toString());
}

QTEST_GUILESS_MAIN(TestGoldenFrames)
#include "test_golden_frames.moc"
