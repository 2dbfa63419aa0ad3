#include "reading/StraightSheet.h"
#include "reading/SheetDrawing.h"

#include <QElapsedTimer>
#include <QLineF>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Frames are searched at no more than this width; larger ones are searched on a reduced copy and
// straightened from the full picture.
constexpr int searchWidth = 640;

cv::Mat wrap(const QImage& image)
{
    return cv::Mat(image.height(), image.width(),
                   image.format() == QImage::Format_Grayscale8 ? CV_8UC1 : CV_8UC3,
                   const_cast<uchar*>(image.constBits()), size_t(image.bytesPerLine()));
}

double length(const cv::Point2f& a, const cv::Point2f& b)
{
    return std::hypot(double(a.x - b.x), double(a.y - b.y));
}

// Corners in order top-left, top-right, bottom-right, bottom-left (image y grows downward).
std::array<cv::Point2f, 4> orderCorners(const std::vector<cv::Point>& quad)
{
    cv::Point2f centre(0, 0);
    for (const cv::Point& p : quad)
        centre += cv::Point2f(float(p.x), float(p.y));
    centre *= 0.25f;
    std::array<cv::Point2f, 4> sorted;
    for (size_t i = 0; i < 4; ++i)
        sorted[i] = cv::Point2f(float(quad[i].x), float(quad[i].y));
    std::sort(sorted.begin(), sorted.end(), [&](const cv::Point2f& a, const cv::Point2f& b) {
        return std::atan2(a.y - centre.y, a.x - centre.x) < std::atan2(b.y - centre.y, b.x - centre.x);
    });
    // atan2 order runs clockwise on screen starting at the left; start at the top-left corner.
    size_t first = 0;
    for (size_t i = 1; i < 4; ++i)
        if (sorted[i].x + sorted[i].y < sorted[first].x + sorted[first].y)
            first = i;
    std::rotate(sorted.begin(), sorted.begin() + std::ptrdiff_t(first), sorted.end());
    return sorted;
}

// The straight line through the contour points that lie along the side a-b (away from its
// corners), as a point and a direction; false with too few points.
bool fitSide(const std::vector<cv::Point>& contour, const cv::Point2f& a, const cv::Point2f& b,
             cv::Vec4f& line)
{
    const cv::Point2f d = b - a;
    const double len = std::hypot(double(d.x), double(d.y));
    if (len < 8)
        return false;
    std::vector<cv::Point2f> points;
    for (const cv::Point& p : contour) {
        const cv::Point2f q(float(p.x) - a.x, float(p.y) - a.y);
        const double along = (q.x * d.x + q.y * d.y) / len;
        const double across = std::abs(q.x * d.y - q.y * d.x) / len;
        if (along > 0.1 * len && along < 0.9 * len && across < 4.0)
            points.emplace_back(float(p.x), float(p.y));
    }
    if (points.size() < 6)
        return false;
    cv::fitLine(points, line, cv::DIST_HUBER, 0, 0.01, 0.01);
    return true;
}

bool intersect(const cv::Vec4f& l1, const cv::Vec4f& l2, cv::Point2f& at)
{
    const double det = double(l1[0]) * l2[1] - double(l1[1]) * l2[0];
    if (std::abs(det) < 1e-6)
        return false;
    const double dx = double(l2[2]) - l1[2];
    const double dy = double(l2[3]) - l1[3];
    const double t = (dx * l2[1] - dy * l2[0]) / det;
    at = cv::Point2f(float(l1[2] + t * l1[0]), float(l1[3] + t * l1[1]));
    return true;
}

// Refines the corners of a rough quadrilateral by fitting each side to the contour.
std::array<cv::Point2f, 4> refineCorners(const std::vector<cv::Point>& contour,
                                         const std::array<cv::Point2f, 4>& rough)
{
    std::array<cv::Vec4f, 4> sides;
    for (size_t i = 0; i < 4; ++i)
        if (!fitSide(contour, rough[i], rough[(i + 1) % 4], sides[i]))
            return rough;
    std::array<cv::Point2f, 4> refined;
    for (size_t i = 0; i < 4; ++i) {
        // Corner i joins side i-1 (ending there) and side i (starting there).
        if (!intersect(sides[(i + 3) % 4], sides[i], refined[i]) || length(refined[i], rough[i]) > 6.0)
            return rough;
    }
    return refined;
}

struct Candidate {
    std::array<cv::Point2f, 4> corners;
    FormType formType = FormType::None;
    double area = 0;
};

QPolygonF toPolygon(const std::array<cv::Point2f, 4>& corners, double scale)
{
    QPolygonF polygon;
    for (const cv::Point2f& p : corners)
        polygon << QPointF(p.x * scale, p.y * scale);
    return polygon;
}

// The inner rectangles of closed dark rings: holes of the dark areas with four clear corners.
// The sheet is the largest whose proportions are a form's.
Candidate findSheet(const cv::Mat& grey)
{
    cv::Mat dark;
    const int block = std::max(15, (grey.cols / 16) | 1);
    cv::adaptiveThreshold(grey, dark, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY_INV, block, 12);
    std::vector<std::vector<cv::Point>> contours;
    std::vector<cv::Vec4i> hierarchy;
    cv::findContours(dark, contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_NONE);
    const double minArea = 0.04 * double(grey.cols) * double(grey.rows);
    std::vector<Candidate> candidates;
    for (size_t i = 0; i < contours.size(); ++i) {
        if (hierarchy[i][3] < 0) // outer boundaries; the sheet's inside is a hole in its border
            continue;
        const std::vector<cv::Point>& contour = contours[i];
        if (contour.size() < 40)
            continue;
        const double area = cv::contourArea(contour);
        if (area < minArea)
            continue;
        // Marks touching the lines dent the hole; its hull does not see them.
        std::vector<cv::Point> hull;
        cv::convexHull(contour, hull);
        std::vector<cv::Point> quad;
        cv::approxPolyDP(hull, quad, 0.02 * cv::arcLength(hull, true), true);
        if (quad.size() != 4 || !cv::isContourConvex(quad))
            continue;
        const std::array<cv::Point2f, 4> corners = refineCorners(contour, orderCorners(quad));
        const FormType type = formTypeForQuad(toPolygon(corners, 1.0));
        if (type != FormType::None)
            candidates.push_back({corners, type, area});
    }
    // The paper's edge against a darker room can pass for a frame too; the sheet's frame is the
    // one inside it. So the largest candidate wins that holds no other one of half its size.
    const auto contains = [](const Candidate& outer, const Candidate& inner) {
        cv::Point2f centre(0, 0);
        for (const cv::Point2f& p : inner.corners)
            centre += p * 0.25f;
        return cv::pointPolygonTest(std::vector<cv::Point2f>(outer.corners.begin(), outer.corners.end()),
                                    centre, false) > 0;
    };
    Candidate best;
    for (const Candidate& c : candidates) {
        if (c.area <= best.area)
            continue;
        const bool holdsAnother = std::any_of(candidates.begin(), candidates.end(), [&](const Candidate& d) {
            return &d != &c && d.area < c.area && d.area >= 0.5 * c.area && contains(c, d);
        });
        if (!holdsAnother)
            best = c;
    }
    return best;
}

} // namespace

FormType formTypeForQuad(const QPolygonF& c)
{
    if (c.size() != 4)
        return FormType::None;
    const double width = (QLineF(c[0], c[1]).length() + QLineF(c[3], c[2]).length()) / 2.0;
    const double height = (QLineF(c[0], c[3]).length() + QLineF(c[1], c[2]).length()) / 2.0;
    if (height <= 0)
        return FormType::None;
    const double ratio = width / height;
    for (FormType type : {FormType::Form25, FormType::Form50, FormType::Form100}) {
        const double expected = SheetDrawing::innerRatio(type);
        if (std::abs(ratio / expected - 1.0) < 0.08)
            return type;
    }
    return FormType::None;
}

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
    cv::Mat search = red;
    if (red.cols > searchWidth) {
        scale = double(red.cols) / searchWidth;
        cv::resize(red, search, cv::Size(searchWidth, int(std::lround(red.rows / scale))), 0, 0,
                   cv::INTER_AREA);
    }
    const Candidate found = findSheet(search);
    result.locateNs = clock.nsecsElapsed();
    if (found.formType == FormType::None)
        return result;
    result.formType = found.formType;
    result.corners = toPolygon(found.corners, scale);

    // Straighten: the inner corners go to the corners of the output rectangle. Pixel centres sit
    // half a pixel inside the corners on both sides.
    const int height = straightHeight;
    const int width = int(std::lround(height * SheetDrawing::innerRatio(found.formType)));
    std::array<cv::Point2f, 4> from;
    for (size_t i = 0; i < 4; ++i)
        from[i] = cv::Point2f(float(found.corners[i].x * scale), float(found.corners[i].y * scale));
    const std::array<cv::Point2f, 4> to = {cv::Point2f(-0.5f, -0.5f), cv::Point2f(width - 0.5f, -0.5f),
                                           cv::Point2f(width - 0.5f, height - 0.5f),
                                           cv::Point2f(-0.5f, height - 0.5f)};
    const cv::Mat homography = cv::getPerspectiveTransform(from.data(), to.data());
    result.sheet = QImage(width, height, QImage::Format_RGB888);
    cv::Mat straight = wrap(result.sheet);
    cv::warpPerspective(colour, straight, homography, straight.size(), cv::INTER_LINEAR,
                        cv::BORDER_REPLICATE);

    // Paper level: the brightest value around each place at a scale larger than a bubble (marks
    // and rings vanish in it), smoothed; the red channel divided by it is 255 on blank paper.
    cv::Mat straightRed;
    cv::extractChannel(straight, straightRed, 0);
    constexpr int reduce = 8;
    cv::Mat small;
    cv::resize(straightRed, small, cv::Size(width / reduce, height / reduce), 0, 0, cv::INTER_AREA);
    cv::dilate(small, small, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(5, 5)));
    cv::blur(small, small, cv::Size(3, 3));
    cv::Mat level;
    cv::resize(small, level, straightRed.size(), 0, 0, cv::INTER_LINEAR);
    cv::max(level, 1, level);
    result.paper = QImage(width, height, QImage::Format_Grayscale8);
    cv::Mat paper = wrap(result.paper);
    cv::divide(straightRed, level, paper, 255.0);
    result.straightenNs = clock.nsecsElapsed() - result.locateNs;
    return result;
}
