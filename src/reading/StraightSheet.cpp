// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StraightSheet.h"
#include "SheetDrawing.h"
#include "SheetFrameFinder.h"

#include <QElapsedTimer>

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace {

// Frames are searched at no more than this width; larger ones are searched on a reduced copy and
// straightened from the full picture.
constexpr int searchWidth = 640;

int matType(const QImage& image)
{
    return image.format() == QImage::Format_Grayscale8 ? CV_8UC1 : CV_8UC3;
}

// OpenCV views of a picture's pixels, read-only and writable.
cv::Mat wrap(const QImage& image)
{
    return cv::Mat(image.height(), image.width(), matType(image), const_cast<uchar*>(image.constBits()),
                   size_t(image.bytesPerLine()));
}

cv::Mat wrapWritable(QImage& image)
{
    return cv::Mat(image.height(), image.width(), matType(image), image.bits(), size_t(image.bytesPerLine()));
}

} // namespace

StraightSheet straightenSheet(const QImage& frame)
{
    QElapsedTimer clock;
    clock.start();
    StraightSheet result;
    if (frame.isNull())
        return result;
    QImage picture = frame;
    if (picture.format() != QImage::Format_RGB888)
        picture.convertTo(QImage::Format_RGB888);
    const cv::Mat colour = wrap(picture);
    cv::Mat red;
    cv::extractChannel(colour, red, 0);

    // The search runs on the red channel too: the black lines and pencil marks stay dark in it
    // while the red print fades into the paper.
    double scale = 1.0;
    QImage search(red.cols, red.rows, QImage::Format_Grayscale8);
    if (red.cols > searchWidth) {
        scale = double(red.cols) / searchWidth;
        search = QImage(searchWidth, int(std::lround(red.rows / scale)), QImage::Format_Grayscale8);
        cv::Mat reduced = wrapWritable(search);
        cv::resize(red, reduced, reduced.size(), 0, 0, cv::INTER_AREA);
    } else {
        cv::Mat copy = wrapWritable(search);
        red.copyTo(copy);
    }
    const FoundFrame found = findSheetFrame(search);
    result.locateNs = clock.nsecsElapsed();
    if (found.formType == FormType::None) {
        result.missing = found.missing;
        return result;
    }
    result.formType = found.formType;
    for (const QPointF& p : found.corners)
        result.corners << p * scale;

    // Straighten: each pixel of the output rectangle takes the frame's colour at its place on the
    // sheet, through the sheet's shape (its border lines followed as curves). The places are worked
    // out every few pixels and interpolated between. Pixel centres sit half a pixel inside the
    // corners on both sides.
    const int height = straightHeight;
    const int width = int(std::lround(height * SheetDrawing::innerRatio(found.formType)));
    const QSizeF inner = SheetDrawing::sheetPage(found.formType).inner.size();
    constexpr int step = 4;
    const int columns = width / step + 1;
    const int rows = height / step + 1;
    cv::Mat coarseX(rows, columns, CV_32FC1);
    cv::Mat coarseY(rows, columns, CV_32FC1);
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            // The output pixel this grid point stands for, in cv::resize's convention.
            const double x = (i + 0.5) * double(width) / columns - 0.5;
            const double y = (j + 0.5) * double(height) / rows - 0.5;
            const QPointF mm((x + 0.5) * inner.width() / width, (y + 0.5) * inner.height() / height);
            const QPointF at = found.shape->toPicture(mm);
            coarseX.at<float>(j, i) = float((at.x() + 0.5) * scale - 0.5);
            coarseY.at<float>(j, i) = float((at.y() + 0.5) * scale - 0.5);
        }
    }
    cv::Mat mapX;
    cv::Mat mapY;
    cv::resize(coarseX, mapX, cv::Size(width, height), 0, 0, cv::INTER_LINEAR);
    cv::resize(coarseY, mapY, cv::Size(width, height), 0, 0, cv::INTER_LINEAR);
    result.sheet = QImage(width, height, QImage::Format_RGB888);
    cv::Mat straight = wrapWritable(result.sheet);
    cv::remap(colour, straight, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    result.bend = found.shape->bend();
    result.followed = found.shape->followed();
    for (const QPointF& p : found.shape->outline())
        result.outline << (p + QPointF(0.5, 0.5)) * scale - QPointF(0.5, 0.5);

    // Paper level: the brightest value around each place at a scale larger than a bubble (marks
    // and rings vanish in it), smoothed; the red channel divided by it is 255 on blank paper.
    cv::Mat straightRed;
    cv::extractChannel(straight, straightRed, 0);
    constexpr int reduce = 4;
    cv::Mat small;
    cv::resize(straightRed, small, cv::Size(width / reduce, height / reduce), 0, 0, cv::INTER_AREA);
    cv::dilate(small, small, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(5, 5)));
    cv::blur(small, small, cv::Size(3, 3));
    cv::Mat level;
    cv::resize(small, level, straightRed.size(), 0, 0, cv::INTER_LINEAR);
    cv::max(level, 1, level);
    result.paper = QImage(width, height, QImage::Format_Grayscale8);
    cv::Mat paper = wrapWritable(result.paper);
    cv::divide(straightRed, level, paper, 255.0);
    result.straightenNs = clock.nsecsElapsed() - result.locateNs;
    return result;
}
