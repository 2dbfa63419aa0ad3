// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture operations on tiny hand-made pictures whose results were worked out by hand from
// each operation's formula.
#include "reading/ImageOperations.h"

#include <QtTest>

#include <numbers>

namespace {

// A picture of the given width from pixels listed row by row.
QImage picture(int width, const QList<QRgb>& pixels)
{
    const int height = int(pixels.size()) / width;
    QImage image(width, height, QImage::Format_RGB888);
    for (int i = 0; i < pixels.size(); ++i)
        image.setPixel(i % width, i / width, pixels[i]);
    return image;
}

QList<QRgb> pixels(const QImage& image)
{
    QList<QRgb> list;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            list << (image.pixel(x, y) & 0xffffff);
    return list;
}

QImage filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

} // namespace

class TestImageOperations : public QObject {
    Q_OBJECT
private slots:
    void intensityLiftsTheMiddleLevels();
    void brightnessContrastSaturation();
    void negative();
    void gainOffsetStretchesEachChannel();
    void gainOffsetFailsOnAChannelWithoutSpread_data();
    void gainOffsetFailsOnAChannelWithoutSpread();
    void whiteBalanceMeasuresOnlyNearWhitePixels();
    void whiteBalanceWithoutWhiteChangesNothing();
    void contrast_data();
    void contrast();
    void densityProfiles();
    void cropKeepsBothCorners();
    void autoCropCutsBordersAwayFromTheMean();
    void autoCropLeavesAUniformPictureAlone();
    void rotateByZeroChangesNothing();
    void rotateTurnsCounterClockwiseOnALargerCanvas();
    void skewOfALine();
    void skewWithoutDarkPixelsIsZero();
    void skewTiesGoToTheSmallestAngle();
};

void TestImageOperations::intensityLiftsTheMiddleLevels()
{
    // Step 100/87 per level from 80 up to 167, then down again; offsets are truncated.
    QImage image = picture(6, {qRgb(79, 79, 79), qRgb(80, 80, 80), qRgb(90, 100, 110), qRgb(150, 170, 181),
                               qRgb(100, 200, 210), qRgb(255, 255, 255)});
    adjustIntensity(image, 80, 255, 100);
    QCOMPARE(pixels(image), (QList<QRgb>{
                                0x4f4f4f,                       // level 79: nothing
                                0x515151,                       // level 80: trunc(1.149) = 1
                                qRgb(114, 124, 134) & 0xffffff, // level 100: 21 steps, 24
                                qRgb(251, 255, 255) & 0xffffff, // level 167: 88 steps, 101, clamped
                                qRgb(197, 255, 255) & 0xffffff, // level 170: 85 steps, 97
                                0xffffff,                       // level 255: back to 0
                            }));
}

void TestImageOperations::brightnessContrastSaturation()
{
    QImage image = picture(4, {qRgb(0, 0, 0), qRgb(100, 100, 100), qRgb(200, 100, 0), qRgb(50, 60, 70)});
    adjustBrightnessContrastSaturation(image, 50, 10, 10);
    // (100,100,100): m 100, S(100) 110, c stays 100; i = (99*384+256) shr 8 = 149;
    //   K[149] = round(-21 / cos(pi/20) + 170) = round(148.74) = 149.
    // (200,100,0): base 100-110; R 220-10 = 210 gives i = 314, K[255] = 256 clamped; B -9 -> 0.
    // (50,60,70): m 60, base 60-66; R 55-6 = 49 -> i 73 -> K 72; G 60 -> i 89 -> K 88;
    //   B 77-6 = 71 -> i 106 -> K 105.
    QCOMPARE(pixels(image), (QList<QRgb>{0x000000, qRgb(149, 149, 149) & 0xffffff,
                                         qRgb(255, 149, 0) & 0xffffff, qRgb(72, 88, 105) & 0xffffff}));
}

void TestImageOperations::negative()
{
    QImage image = picture(2, {qRgb(0, 128, 255), qRgb(10, 20, 30)});
    makeNegative(image);
    QCOMPARE(pixels(image), (QList<QRgb>{qRgb(255, 127, 0) & 0xffffff, qRgb(245, 235, 225) & 0xffffff}));
}

void TestImageOperations::gainOffsetStretchesEachChannel()
{
    // R spans 10..110, G 0..255, B 50..51: c := trunc((c - lo) * 255 / (hi - lo)).
    QImage image = picture(3, {qRgb(10, 0, 50), qRgb(20, 100, 51), qRgb(110, 255, 50)});
    QVERIFY(AdjustGainOffset(image));
    QCOMPARE(pixels(image), (QList<QRgb>{qRgb(0, 0, 0) & 0xffffff, qRgb(25, 100, 255) & 0xffffff,
                                         qRgb(255, 255, 0) & 0xffffff}));
}

void TestImageOperations::gainOffsetFailsOnAChannelWithoutSpread_data()
{
    QTest::addColumn<QImage>("image");
    QTest::newRow("uniform grey") << filled(8, 6, qRgb(128, 128, 128));
    QTest::newRow("black") << filled(8, 6, qRgb(0, 0, 0));
    QTest::newRow("green never changes") << picture(2, {qRgb(0, 7, 0), qRgb(255, 7, 255)});
    QTest::newRow("empty") << QImage();
}

void TestImageOperations::gainOffsetFailsOnAChannelWithoutSpread()
{
    QFETCH(QImage, image);
    QImage work = image;
    QVERIFY(!AdjustGainOffset(work));
    QCOMPARE(pixels(work), pixels(image));
}

void TestImageOperations::whiteBalanceMeasuresOnlyNearWhitePixels()
{
    // Measured: (230,225,220) and (210,210,210). Not measured: (100,50,20), too dark, and
    // (232,226,225), near white but of a skipped hue (0.024). Means 220, 217.5, 215.
    QImage image =
        picture(4, {qRgb(230, 225, 220), qRgb(210, 210, 210), qRgb(100, 50, 20), qRgb(232, 226, 225)});
    autoWhiteBalance(image);
    QCOMPARE(pixels(image), (QList<QRgb>{
                                0xffffff,                       // every channel above 255
                                qRgb(243, 246, 249) & 0xffffff, // 210 x 1.159, x 1.172, x 1.186
                                qRgb(115, 58, 23) & 0xffffff,
                                0xffffff,
                            }));
}

void TestImageOperations::whiteBalanceWithoutWhiteChangesNothing()
{
    const QImage original = picture(2, {qRgb(100, 50, 20), qRgb(250, 10, 10)});
    QImage image = original;
    autoWhiteBalance(image);
    QCOMPARE(pixels(image), pixels(original));
}

void TestImageOperations::contrast_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QList<QRgb>>("expected");
    // Red rows (0,1) and (3,0): row means 0 and 1, channel mean trunc(1/2) = 0 (the plain mean
    // of the four values would be 1). Green and blue: 100 everywhere.
    const QImage redRows =
        picture(2, {qRgb(0, 100, 100), qRgb(1, 100, 100), qRgb(3, 100, 100), qRgb(0, 100, 100)});
    // k = 1.5: 1 -> 1.5 -> 2, 3 -> 4.5 -> 4 (ties to even).
    QTest::newRow("v 5, truncated row means")
        << 5.0 << redRows << QList<QRgb>{0x006464, 0x026464, 0x046464, 0x006464};
    // k = 3 (the default 20): (c - 0) x 3.
    QTest::newRow("v 20") << 20.0 << redRows << QList<QRgb>{0x006464, 0x036464, 0x096464, 0x006464};
    // k = 1 - sqrt(25) / 10 = 0.5 about the mean 75: 100 -> 87.5 -> 88, 50 -> 62.5 -> 62.
    QTest::newRow("v -25") << -25.0 << picture(2, {qRgb(100, 100, 100), qRgb(50, 50, 50)})
                           << QList<QRgb>{qRgb(88, 88, 88) & 0xffffff, qRgb(62, 62, 62) & 0xffffff};
}

void TestImageOperations::contrast()
{
    QFETCH(double, v);
    QFETCH(QImage, image);
    QFETCH(QList<QRgb>, expected);
    applyContrast(image, v);
    QCOMPARE(pixels(image), expected);
}

void TestImageOperations::densityProfiles()
{
    // Grey (21 R + 71 G + 8 B) div 100: 100, 53, 181 / 20, 18, 0.
    const QImage image = picture(3, {qRgb(100, 100, 100), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                                     qRgb(10, 20, 30), qRgb(0, 0, 0)});
    const DensityProfiles profiles = densityHistogram(image, 50, 50);
    // Rows 334 and 38: 50 and trunc(5.69). Columns 120, 71, 181: 33, 19, 50.
    QCOMPARE(profiles.vertical, (std::vector<int>{50, 5}));
    QCOMPARE(profiles.horizontal, (std::vector<int>{33, 19, 50}));

    const DensityProfiles dark = densityHistogram(filled(4, 2, qRgb(0, 0, 0)), 50, 50);
    QCOMPARE(dark.vertical, (std::vector<int>{0, 0}));
    QCOMPARE(dark.horizontal, (std::vector<int>{0, 0, 0, 0}));
}

void TestImageOperations::cropKeepsBothCorners()
{
    QList<QRgb> grid;
    for (int i = 0; i < 20; ++i)
        grid << qRgb(i, 0, 0);
    QImage image = picture(5, grid); // 5 x 4, red = index
    cropPicture(image, 1, 1, 3, 2);
    QCOMPARE(image.size(), QSize(3, 2));
    QCOMPARE(pixels(image),
             (QList<QRgb>{qRgb(6, 0, 0) & 0xffffff, qRgb(7, 0, 0) & 0xffffff, qRgb(8, 0, 0) & 0xffffff,
                          qRgb(11, 0, 0) & 0xffffff, qRgb(12, 0, 0) & 0xffffff, qRgb(13, 0, 0) & 0xffffff}));

    QImage beyond = picture(5, grid);
    cropPicture(beyond, 3, 2, 9, 9); // clipped to the picture
    QCOMPARE(beyond.size(), QSize(2, 2));
    QCOMPARE(beyond.pixel(0, 0) & 0xffffff, qRgb(13, 0, 0) & 0xffffff);

    QImage inverted = picture(5, grid);
    cropPicture(inverted, 3, 1, 2, 2);
    QVERIFY(inverted.isNull());
}

void TestImageOperations::autoCropCutsBordersAwayFromTheMean()
{
    // 20 x 10 white with black columns 0-1 and a black bottom row. Column sums 0 and 2295, mean
    // 2065.5, so a white column lies within 344 of it and a black one does not; the row sums
    // 4590 and 0 with mean 4131 likewise. The picture keeps x 2..19, y 0..8.
    QImage image = filled(20, 10, qRgb(255, 255, 255));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            if (x < 2 || y == 9)
                image.setPixel(x, y, qRgb(0, 0, 0));
    autoCrop(image, 6.0);
    QCOMPARE(image.size(), QSize(18, 9));
    QCOMPARE(pixels(image), QList<QRgb>(18 * 9, 0xffffff));
}

void TestImageOperations::autoCropLeavesAUniformPictureAlone()
{
    for (QRgb colour : {qRgb(90, 120, 150), qRgb(0, 0, 0)}) {
        QImage image = filled(12, 7, colour);
        autoCrop(image, 6.0);
        QCOMPARE(image.size(), QSize(12, 7));
    }
}

void TestImageOperations::rotateByZeroChangesNothing()
{
    const QImage original = picture(3, {qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9), qRgb(10, 11, 12),
                                        qRgb(13, 14, 15), qRgb(16, 17, 18)});
    QImage image = original;
    rotatePicture(image, 0.0);
    QCOMPARE(image.size(), original.size());
    QCOMPARE(pixels(image), pixels(original));
}

void TestImageOperations::rotateTurnsCounterClockwiseOnALargerCanvas()
{
    // 90 degrees counter-clockwise: the right column becomes the top row.
    QImage quarter = picture(
        3, {qRgb(1, 0, 0), qRgb(2, 0, 0), qRgb(3, 0, 0), qRgb(4, 0, 0), qRgb(5, 0, 0), qRgb(6, 0, 0)});
    rotatePicture(quarter, 90.0);
    QCOMPARE(quarter.size(), QSize(2, 3));
    QCOMPARE(pixels(quarter), (QList<QRgb>{0x030000, 0x060000, 0x020000, 0x050000, 0x010000, 0x040000}));

    // 100 x 50 by 5 degrees: round(99.62 + 4.36) x round(8.72 + 49.81) = 104 x 59, with the
    // uncovered corners in the background grey and the centre kept.
    QImage image = filled(100, 50, qRgb(0, 0, 200));
    rotatePicture(image, 5.0);
    QCOMPARE(image.size(), QSize(104, 59));
    QCOMPARE(image.pixel(0, 0), rotateBackground);
    QCOMPARE(image.pixel(103, 58), rotateBackground);
    QCOMPARE(image.pixel(52, 29), qRgb(0, 0, 200));
}

void TestImageOperations::skewOfALine()
{
    // A line falling to the right by 3 degrees measures +3; turning by it makes the line level.
    QImage image = filled(400, 200, qRgb(255, 255, 255));
    const double slope = std::tan(3.0 * std::numbers::pi / 180.0);
    for (int x = 20; x < 380; ++x)
        for (int t = 0; t < 3; ++t)
            image.setPixel(x, 80 + int(std::lround(x * slope)) + t, qRgb(0, 0, 0));
    const double angle = detectSkew(image, 30.0, 0.1);
    QCOMPARE(angle, 3.0);

    rotatePicture(image, angle);
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 40; x < image.width() - 40; ++x)
            if (qRed(image.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    QVERIFY2(bottom - top <= 4, qPrintable(QStringLiteral("rows %1..%2").arg(top).arg(bottom)));
}

void TestImageOperations::skewWithoutDarkPixelsIsZero()
{
    QCOMPARE(detectSkew(filled(50, 40, qRgb(200, 200, 200))), 0.0);
}

void TestImageOperations::skewTiesGoToTheSmallestAngle()
{
    // One dark pixel gives one vote at every angle.
    QImage image = filled(50, 40, qRgb(255, 255, 255));
    image.setPixel(25, 20, qRgb(0, 0, 0));
    QCOMPARE(detectSkew(image, 30.0, 0.1), -15.0);
}

QTEST_GUILESS_MAIN(TestImageOperations)
#include "test_image_operations.moc"
