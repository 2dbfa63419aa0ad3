// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The peak search over density profiles, the sheet rectangle built from it, the form type told by
// the rectangle's proportions, and the tick duration text.
#include "reading/SheetGeometry.h"

#include <QtTest>

Q_DECLARE_METATYPE(std::vector<int>)

class TestSheetGeometry : public QObject {
    Q_OBJECT
private slots:
    void peakSearch_data();
    void peakSearch();
    void rectangleFallsBackToTheFrame();
    void formType_data();
    void formType();
    void tickDuration_data();
    void tickDuration();
};

void TestSheetGeometry::peakSearch_data()
{
    QTest::addColumn<std::vector<int>>("profile");
    QTest::addColumn<int>("p1");
    QTest::addColumn<int>("v1");
    QTest::addColumn<int>("p2");
    QTest::addColumn<int>("v2");
    QTest::addColumn<int>("first"); // the axis' bounds on a 640 extent, two pixels inside
    QTest::addColumn<int>("last");

    // The best peak is recorded where the fall is noticed (index 4), not at its top (3).
    QTest::newRow("single peak") << std::vector<int>{0, 10, 20, 30, 20, 10, 0} << 4 << 30 << 0 << 0 << 2 << 2;
    QTest::newRow("falling profile") << std::vector<int>{40, 30, 20, 10} << 0 << 0 << 0 << 0 << 2 << 638;
    QTest::newRow("entries of 6 or less")
        << std::vector<int>{0, 6, 0, 5, 1, 6, 0} << 0 << 0 << 0 << 0 << 2 << 638;
    QTest::newRow("entries of 255 and more")
        << std::vector<int>{0, 255, 0, 300, 0} << 0 << 0 << 0 << 0 << 2 << 638;
    // Index 1 falls to 0, which is skipped, so the fall is noticed only at index 3.
    QTest::newRow("fall noticed after skipped entries")
        << std::vector<int>{0, 30, 0, 8, 0} << 3 << 30 << 0 << 0 << 2 << 1;
    // The second peak is recorded at its top.
    QTest::newRow("two peaks") << std::vector<int>{0, 10, 40, 10, 0, 20, 30, 8} << 3 << 40 << 6 << 30 << 5
                               << 4;
    // A higher later peak pushes the first one (with its fall position) to second place.
    QTest::newRow("later peak is higher")
        << std::vector<int>{0, 30, 10, 50, 10} << 4 << 50 << 2 << 30 << 4 << 2;
    // A thick first line falls at a high entry (49); the candidate follows the fall down into the
    // valley, so a weaker second line (45) is still found.
    QTest::newRow("second line below the first line's fall")
        << std::vector<int>{0, 10, 50, 49, 20, 10, 30, 45, 20, 8} << 3 << 50 << 7 << 45 << 5 << 5;
    // A plateau falls at its second entry; an equal peak later cannot rise above that entry.
    QTest::newRow("plateau") << std::vector<int>{0, 20, 20, 0, 20, 0} << 2 << 20 << 0 << 0 << 2 << 0;
    // An equal later peak is not better than the best, so it becomes the second at its top.
    QTest::newRow("equal peaks") << std::vector<int>{0, 20, 10, 0, 0, 30, 10, 0, 0, 30, 10} << 6 << 30 << 9
                                 << 30 << 8 << 7;
    // A peak below the second best is passed over and the candidate stays on it.
    QTest::newRow("small peak passed over")
        << std::vector<int>{0, 40, 8, 30, 8, 20, 8, 35, 8} << 2 << 40 << 7 << 35 << 4 << 5;
    // The first valid entry is compared with h[0], even when h[0] itself is skipped.
    QTest::newRow("h[0] valid and higher")
        << std::vector<int>{20, 10, 15, 10} << 0 << 0 << 0 << 0 << 2 << 638;
    QTest::newRow("h[0] skipped but higher")
        << std::vector<int>{300, 10, 20, 10} << 0 << 0 << 0 << 0 << 2 << 638;
    QTest::newRow("empty") << std::vector<int>{} << 0 << 0 << 0 << 0 << 2 << 638;
}

void TestSheetGeometry::peakSearch()
{
    QFETCH(std::vector<int>, profile);
    QFETCH(int, p1);
    QFETCH(int, v1);
    QFETCH(int, p2);
    QFETCH(int, v2);
    QFETCH(int, first);
    QFETCH(int, last);
    const ProfilePeaks peaks = findProfilePeaks(profile);
    QCOMPARE(peaks.p1, p1);
    QCOMPARE(peaks.v1, v1);
    QCOMPARE(peaks.p2, p2);
    QCOMPARE(peaks.v2, v2);
    QCOMPARE(sheetBounds(peaks, 640), std::make_pair(first, last));
}

void TestSheetGeometry::rectangleFallsBackToTheFrame()
{
    const ProfilePeaks none;
    QCOMPARE(sheetRectangle(none, none), (SheetRect{2, 2, 638, 478}));
    const ProfilePeaks columns{500, 50, 100, 40}; // out of order: swapped
    const ProfilePeaks rows{300, 45, 0, 0};       // single peak: from 0
    QCOMPARE(sheetRectangle(columns, rows, 640, 480), (SheetRect{102, 2, 498, 298}));
    QVERIFY(!hasPeak(none));
    QVERIFY(hasPeak(rows));
}

void TestSheetGeometry::formType_data()
{
    QTest::addColumn<int>("spanX");
    QTest::addColumn<int>("spanY");
    QTest::addColumn<int>("type");
    const int none = int(FormType::None);
    const int f25 = int(FormType::Form25);
    const int f50 = int(FormType::Form50);
    const int f100 = int(FormType::Form100);
    QTest::newRow("0.616") << 616 << 1000 << none;
    QTest::newRow("0.617") << 617 << 1000 << f25;
    QTest::newRow("0.665") << 665 << 1000 << f25;
    QTest::newRow("0.666") << 666 << 1000 << none;
    QTest::newRow("0.853") << 853 << 1000 << none;
    QTest::newRow("0.854") << 854 << 1000 << f50;
    QTest::newRow("0.899") << 899 << 1000 << f50;
    QTest::newRow("0.9") << 900 << 1000 << none;
    QTest::newRow("1.3341") << 13341 << 10000 << none;
    QTest::newRow("1.3342") << 13342 << 10000 << f100;
    QTest::newRow("1.394") << 13940 << 10000 << f100;
    QTest::newRow("1.3941") << 13941 << 10000 << none;
    QTest::newRow("1.0") << 500 << 500 << none;
    QTest::newRow("no height") << 400 << 0 << none;
    QTest::newRow("negative height") << 400 << -3 << none;
    QTest::newRow("negative width") << -300 << 470 << none;
    // The whole-frame fallback has 100-question proportions: the analysis must not rely on them.
    QTest::newRow("fallback rectangle 636 x 476") << 636 << 476 << f100;
}

void TestSheetGeometry::formType()
{
    QFETCH(int, spanX);
    QFETCH(int, spanY);
    QFETCH(int, type);
    QCOMPARE(int(formTypeFor(SheetRect{10, 20, 10 + spanX, 20 + spanY})), type);
}

void TestSheetGeometry::tickDuration_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.25 s") << qint64(1250) << QStringLiteral("0:1.250");
    QTest::newRow("unpadded milliseconds") << qint64(1005) << QStringLiteral("0:1.5");
    QTest::newRow("nothing") << qint64(0) << QStringLiteral("0:0.0");
    QTest::newRow("minutes") << qint64(61005) << QStringLiteral("1:1.5");
    QTest::newRow("hours count as minutes") << qint64(3723004) << QStringLiteral("62:3.4");
}

void TestSheetGeometry::tickDuration()
{
    QFETCH(qint64, milliseconds);
    QFETCH(QString, text);
    QCOMPARE(tickDurationText(milliseconds), text);
}

QTEST_GUILESS_MAIN(TestSheetGeometry)
#include "test_sheet_geometry.moc"
