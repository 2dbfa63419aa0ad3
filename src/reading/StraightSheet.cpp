#include "reading/StraightSheet.h"
#include "reading/SheetDrawing.h"
#include "reading/SheetFrameFinder.h"

#include <QElapsedTimer>

#include <opencv2/imgproc.hpp>

#include <array>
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
    if (found.formType == FormType::None)
        return result;
    result.formType = found.formType;
    for (const QPointF& p : found.corners)
        result.corners << p * scale;

    // Straighten: the inner corners go to the corners of the output rectangle. Pixel centres sit
    // half a pixel inside the corners on both sides.
    const int height = straightHeight;
    const int width = int(std::lround(height * SheetDrawing::innerRatio(found.formType)));
    std::array<cv::Point2f, 4> from;
    for (size_t i = 0; i < 4; ++i)
        from[i] = cv::Point2f(float(result.corners[int(i)].x()), float(result.corners[int(i)].y()));
    const std::array<cv::Point2f, 4> to = {cv::Point2f(-0.5f, -0.5f), cv::Point2f(width - 0.5f, -0.5f),
                                           cv::Point2f(width - 0.5f, height - 0.5f),
                                           cv::Point2f(-0.5f, height - 0.5f)};
    const cv::Mat homography = cv::getPerspectiveTransform(from.data(), to.data());
    result.sheet = QImage(width, height, QImage::Format_RGB888);
    cv::Mat straight = wrapWritable(result.sheet);
    cv::warpPerspective(colour, straight, homography, straight.size(), cv::INTER_LINEAR,
                        cv::BORDER_REPLICATE);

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
