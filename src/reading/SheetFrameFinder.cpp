// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SheetFrameFinder.h"
#include "SheetDrawing.h"

#include <QLineF>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <numbers>
#include <optional>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr double bentTolerance = 0.13;
constexpr double bentProportions = 0.01; // a frame this bent may look that far from its proportions
constexpr double darkLevel = 60.0;    // below this even paper is too dim to read
constexpr double blurredEdges = 120.0; // a picture whose strong edges stay below this is blurred
constexpr double lightPaper = 140.0;   // paper in ordinary light is at least this light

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
    std::optional<SheetShape> shape;
};

QPolygonF toPolygon(const std::array<cv::Point2f, 4>& corners, double scale)
{
    QPolygonF polygon;
    for (const cv::Point2f& p : corners)
        polygon << QPointF(p.x * scale, p.y * scale);
    return polygon;
}

// Page millimetres of a form's inner rectangle (origin at its top-left corner) to picture pixels.
cv::Mat innerToPicture(const std::array<cv::Point2f, 4>& corners, const QSizeF& inner)
{
    const float w = float(inner.width());
    const float h = float(inner.height());
    const std::array<cv::Point2f, 4> mm = {cv::Point2f(0, 0), cv::Point2f(w, 0), cv::Point2f(w, h),
                                           cv::Point2f(0, h)};
    return cv::getPerspectiveTransform(mm.data(), corners.data());
}

// Whether a printed border line runs along the outside of the sheet's shape: along every side,
// the band where the line should lie is clearly darker than the paper just inside it and the
// paper margin beyond it. The edge of the paper against a dark room or of a box in the room has
// darkness on one side only.
bool hasBorderLine(const cv::Mat& grey, const SheetShape& shape, FormType type)
{
    const SheetDrawing::SheetPage page = SheetDrawing::sheetPage(type);
    const double w = page.inner.width();
    const double h = page.inner.height();
    const double lw = page.lineWidth;
    // Offsets outward from the inner edge, in millimetres.
    const double inside = -2.5;
    const double line = lw / 2.0;
    const double margin = lw + 3.5;
    std::array<std::vector<int>, 3> levels;
    for (int side = 0; side < 4; ++side) {
        for (int step = 2; step <= 18; ++step) {
            const double t = step / 20.0;
            int which = 0;
            for (double offset : {inside, line, margin}) {
                QPointF mm;
                switch (side) {
                case 0:
                    mm = {t * w, -offset};
                    break;
                case 1:
                    mm = {w + offset, t * h};
                    break;
                case 2:
                    mm = {t * w, h + offset};
                    break;
                default:
                    mm = {-offset, t * h};
                    break;
                }
                const QPointF p = shape.toPicture(mm);
                const int x = int(std::floor(p.x()));
                const int y = int(std::floor(p.y()));
                if (x >= 0 && y >= 0 && x < grey.cols && y < grey.rows)
                    levels[size_t(which)].push_back(grey.at<uchar>(y, x));
                ++which;
            }
        }
    }
    const auto median = [](std::vector<int>& v) {
        if (v.empty())
            return -1;
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const int paperInside = median(levels[0]);
    const int band = median(levels[1]);
    const int paperOutside = median(levels[2]);
    if (band < 0 || paperInside < 0 || paperOutside < 0)
        return false;
    return band < 0.7 * paperInside && band < 0.7 * paperOutside;
}

// The candidate's shape followed along its lines, and whether a border line runs along it.
bool confirm(const QImage& picture, const cv::Mat& grey, Candidate& c)
{
    c.shape.emplace(picture, c.formType, toPolygon(c.corners, 1.0));
    return hasBorderLine(grey, *c.shape, c.formType);
}

struct Shape {
    std::array<cv::Point2f, 4> corners;
    double area = 0;
};

// Four corners of a contour's hull, refined along its sides; false when it has no four clear ones.
bool quadOf(const std::vector<cv::Point>& contour, Shape& shape)
{
    std::vector<cv::Point> hull;
    cv::convexHull(contour, hull);
    // A thumb or a mark fused with the line adds a small bump to the hull; a coarser outline
    // passes over it.
    std::vector<cv::Point> quad;
    const double perimeter = cv::arcLength(hull, true);
    for (double share : {0.02, 0.035, 0.05}) {
        cv::approxPolyDP(hull, quad, share * perimeter, true);
        if (quad.size() <= 4)
            break;
    }
    if (quad.size() != 4 || !cv::isContourConvex(quad))
        return false;
    shape.corners = refineCorners(contour, orderCorners(quad));
    shape.area = cv::contourArea(hull);
    return true;
}

// The inner corners of a frame whose outer edge is the given quadrilateral, for each form type
// whose outer proportions it has.
std::vector<Candidate> fromOuterEdge(const Shape& outer)
{
    std::vector<Candidate> found;
    for (FormType type : {FormType::Form25, FormType::Form50, FormType::Form100}) {
        const SheetDrawing::SheetPage page = SheetDrawing::sheetPage(type);
        const double lw = page.lineWidth;
        const QSizeF outerSize(page.inner.width() + 2 * lw, page.inner.height() + 2 * lw);
        const QPolygonF polygon = toPolygon(outer.corners, 1.0);
        const double width =
            (QLineF(polygon[0], polygon[1]).length() + QLineF(polygon[3], polygon[2]).length()) / 2;
        const double height =
            (QLineF(polygon[0], polygon[3]).length() + QLineF(polygon[1], polygon[2]).length()) / 2;
        if (height <= 0 || std::abs(width / height / (outerSize.width() / outerSize.height()) - 1.0) >= 0.08)
            continue;
        const cv::Mat toPicture = innerToPicture(outer.corners, outerSize);
        const std::vector<cv::Point2f> inner = {
            cv::Point2f(float(lw), float(lw)), cv::Point2f(float(lw + page.inner.width()), float(lw)),
            cv::Point2f(float(lw + page.inner.width()), float(lw + page.inner.height())),
            cv::Point2f(float(lw), float(lw + page.inner.height()))};
        std::vector<cv::Point2f> mapped;
        cv::perspectiveTransform(inner, mapped, toPicture);
        Candidate c;
        std::copy(mapped.begin(), mapped.end(), c.corners.begin());
        c.formType = type;
        c.area = outer.area;
        found.push_back(c);
    }
    return found;
}

// Moves each side of a frame predicted to within a few millimetres onto the darkest band near it
// (the printed line's middle), fitting a straight line through those places with the outliers
// (a thumb over the line, a mark beside it) weighed down; false when a side shows no line.
bool snapToLines(const cv::Mat& grey, FormType type, std::array<cv::Point2f, 4>& corners)
{
    const SheetDrawing::SheetPage page = SheetDrawing::sheetPage(type);
    const float w = float(page.inner.width());
    const float h = float(page.inner.height());
    const float half = float(page.lineWidth / 2.0);
    const cv::Mat toPicture = innerToPicture(corners, page.inner.size());
    constexpr int along = 29;
    constexpr float from = -3.0f; // millimetres outward from the predicted inner edge
    constexpr float to = 7.0f;
    constexpr float step = 0.25f;
    const int across = int((to - from) / step) + 1;
    std::array<cv::Vec4f, 4> sides;
    for (int side = 0; side < 4; ++side) {
        std::vector<cv::Point2f> mm;
        mm.reserve(size_t(along * across));
        for (int i = 1; i <= along; ++i) {
            const float t = float(i) / float(along + 1);
            for (int k = 0; k < across; ++k) {
                const float o = from + step * float(k);
                switch (side) {
                case 0:
                    mm.emplace_back(t * w, -o);
                    break;
                case 1:
                    mm.emplace_back(w + o, t * h);
                    break;
                case 2:
                    mm.emplace_back(t * w, h + o);
                    break;
                default:
                    mm.emplace_back(-o, t * h);
                    break;
                }
            }
        }
        std::vector<cv::Point2f> px;
        cv::perspectiveTransform(mm, px, toPicture);
        std::vector<cv::Point2f> centres;
        for (int i = 0; i < along; ++i) {
            int darkest = -1;
            int darkestLevel = 256;
            int lightest = 0;
            for (int k = 0; k < across; ++k) {
                const cv::Point2f& p = px[size_t(i * across + k)];
                const int x = int(std::lround(p.x));
                const int y = int(std::lround(p.y));
                if (x < 0 || y < 0 || x >= grey.cols || y >= grey.rows)
                    continue;
                const int level = grey.at<uchar>(y, x);
                lightest = std::max(lightest, level);
                if (level < darkestLevel) {
                    darkestLevel = level;
                    darkest = k;
                }
            }
            if (darkest >= 0 && darkestLevel < 0.6 * lightest)
                centres.push_back(px[size_t(i * across + darkest)]);
        }
        if (centres.size() < size_t(along / 2))
            return false;
        cv::fitLine(centres, sides[size_t(side)], cv::DIST_HUBER, 0, 0.01, 0.01);
    }
    std::array<cv::Point2f, 4> middle;
    for (size_t i = 0; i < 4; ++i)
        if (!intersect(sides[(i + 3) % 4], sides[i], middle[i]))
            return false;
    // The lines' middles frame a rectangle half a line wider on every side than the inner one.
    const std::array<cv::Point2f, 4> middleMm = {cv::Point2f(-half, -half), cv::Point2f(w + half, -half),
                                                 cv::Point2f(w + half, h + half),
                                                 cv::Point2f(-half, h + half)};
    const cv::Mat fromMiddle = cv::getPerspectiveTransform(middleMm.data(), middle.data());
    const std::vector<cv::Point2f> innerMm = {cv::Point2f(0, 0), cv::Point2f(w, 0), cv::Point2f(w, h),
                                              cv::Point2f(0, h)};
    std::vector<cv::Point2f> inner;
    cv::perspectiveTransform(innerMm, inner, fromMiddle);
    std::copy(inner.begin(), inner.end(), corners.begin());
    return true;
}

// The frames a sheet of paper with the given corners would carry, for every form of its
// proportions, snapped onto the printed lines.
std::vector<Candidate> fromPaperEdge(const cv::Mat& grey, const Shape& paper)
{
    std::vector<Candidate> found;
    const QPolygonF polygon = toPolygon(paper.corners, 1.0);
    const double width =
        (QLineF(polygon[0], polygon[1]).length() + QLineF(polygon[3], polygon[2]).length()) / 2;
    const double height =
        (QLineF(polygon[0], polygon[3]).length() + QLineF(polygon[1], polygon[2]).length()) / 2;
    for (FormType type : {FormType::Form25, FormType::Form50, FormType::Form100}) {
        const SheetDrawing::SheetPage page = SheetDrawing::sheetPage(type);
        const QSizeF size = page.pageSize;
        if (height <= 0 || std::abs(width / height / (size.width() / size.height()) - 1.0) >= 0.08)
            continue;
        const cv::Mat toPicture = innerToPicture(paper.corners, size);
        const QRectF& in = page.inner;
        const std::vector<cv::Point2f> inner = {cv::Point2f(float(in.left()), float(in.top())),
                                                cv::Point2f(float(in.right()), float(in.top())),
                                                cv::Point2f(float(in.right()), float(in.bottom())),
                                                cv::Point2f(float(in.left()), float(in.bottom()))};
        std::vector<cv::Point2f> mapped;
        cv::perspectiveTransform(inner, mapped, toPicture);
        Candidate c;
        std::copy(mapped.begin(), mapped.end(), c.corners.begin());
        if (!snapToLines(grey, type, c.corners) || formTypeForQuad(toPolygon(c.corners, 1.0)) != type)
            continue;
        c.formType = type;
        c.area = paper.area;
        found.push_back(c);
    }
    return found;
}

// The sheet's frame: first the holes of the dark areas, since the inside of a closed border line
// is one; then, for a line broken by a thumb or a shadow, the outer edges of dark areas. Every
// candidate must have a form's proportions and a border line along its sides; the largest wins.
// What the search saw besides the sheet, for telling why there was none.
struct Seen {
    bool smallSheet = false; // a hole of a form's proportions with a border line, below the size read
    bool cutLine = false;    // a long dark outline with a corner, running out of the picture
};

bool touchesEdge(const std::vector<cv::Point>& contour, const cv::Mat& grey)
{
    const cv::Rect box = cv::boundingRect(contour);
    return box.x <= 1 || box.y <= 1 || box.x + box.width >= grey.cols - 1 || box.y + box.height >= grey.rows - 1;
}

// Whether an outline that touches the picture's edge is a border line cut off by it: an open line
// with two long sides at about a right angle (a corner of the frame), not a straight edge across
// the room.
bool isCutFrame(const std::vector<cv::Point>& contour, const cv::Mat& grey)
{
    if (!touchesEdge(contour, grey))
        return false;
    std::vector<cv::Point> outline;
    cv::approxPolyDP(contour, outline, 0.02 * cv::arcLength(contour, true), true);
    const double longSide = 0.2 * std::min(grey.cols, grey.rows);
    std::vector<cv::Point2f> directions;
    for (size_t i = 0; i < outline.size(); ++i) {
        const cv::Point2f a(outline[i]);
        const cv::Point2f b(outline[(i + 1) % outline.size()]);
        if (length(a, b) >= longSide)
            directions.push_back((b - a) / float(length(a, b)));
    }
    for (size_t i = 0; i < directions.size(); ++i)
        for (size_t j = i + 1; j < directions.size(); ++j)
            if (std::abs(directions[i].dot(directions[j])) < 0.35)
                return true;
    return false;
}

// A light quadrilateral of a page's or a frame's proportions, below the size a sheet is read at:
// a sheet held too far away (its border lines too thin to find, or its frame too small).
bool looksLikeSmallSheet(const cv::Mat& grey, const Shape& shape)
{
    const QPolygonF polygon = toPolygon(shape.corners, 1.0);
    const double width = (QLineF(polygon[0], polygon[1]).length() + QLineF(polygon[3], polygon[2]).length()) / 2;
    const double height = (QLineF(polygon[0], polygon[3]).length() + QLineF(polygon[1], polygon[2]).length()) / 2;
    if (height <= 0 || width <= 0)
        return false;
    const double ratio = width / height;
    constexpr double page = 210.0 / 297.0;
    bool proportions = formTypeForQuad(polygon, bentTolerance) != FormType::None;
    for (double expected : {page, 1.0 / page})
        proportions = proportions || std::abs(ratio / expected - 1.0) < bentTolerance;
    if (!proportions)
        return false;
    const cv::Rect box = cv::boundingRect(std::vector<cv::Point2f>(shape.corners.begin(), shape.corners.end())) &
                         cv::Rect(0, 0, grey.cols, grey.rows);
    return box.area() > 0 && cv::mean(grey(box))[0] >= lightPaper;
}

Candidate findSheet(const QImage& picture, const cv::Mat& grey, Seen& seen)
{
    cv::Mat dark;
    const int block = std::max(15, (grey.cols / 16) | 1);
    cv::adaptiveThreshold(grey, dark, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY_INV, block, 12);
    std::vector<std::vector<cv::Point>> contours;
    std::vector<cv::Vec4i> hierarchy;
    cv::findContours(dark, contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_NONE);
    const double minArea = 0.04 * double(grey.cols) * double(grey.rows);

    Candidate best;
    std::vector<const std::vector<cv::Point>*> outerEdges;
    std::vector<Shape> holes;
    for (size_t i = 0; i < contours.size(); ++i) {
        const std::vector<cv::Point>& contour = contours[i];
        if (contour.size() < 40)
            continue;
        if (hierarchy[i][3] < 0) {
            // A line broken by a thumb encloses nothing; what it spans counts.
            if (double(cv::boundingRect(contour).area()) >= minArea) {
                // A line that runs into the picture's edge is cut off by it: what lies beyond is
                // not seen, and a frame guessed from the rest could put its last row anywhere.
                if (touchesEdge(contour, grey))
                    seen.cutLine = seen.cutLine || isCutFrame(contour, grey);
                else
                    outerEdges.push_back(&contour);
            }
            continue;
        }
        if (cv::contourArea(contour) < minArea) {
            Shape shape;
            if (!seen.smallSheet && cv::contourArea(contour) >= minArea / 10 && quadOf(contour, shape))
                seen.smallSheet = looksLikeSmallSheet(grey, shape);
            continue;
        }
        Shape shape; // marks touching the lines dent the hole; its hull does not see them
        if (!quadOf(contour, shape))
            continue;
        holes.push_back(shape);
        if (shape.area <= best.area)
            continue;
        // A bent sheet looks narrower (or shorter) across its bend than it is: the proportions
        // are taken more loosely when the lines do bend, still telling the three forms apart. A
        // straight frame must have its form's proportions: one cut short by the picture's edge
        // or by a line across it has not.
        const QPolygonF quad = toPolygon(shape.corners, 1.0);
        const FormType strict = formTypeForQuad(quad);
        Candidate c{shape.corners, strict != FormType::None ? strict : formTypeForQuad(quad, bentTolerance),
                    shape.area, {}};
        if (c.formType != FormType::None && confirm(picture, grey, c) &&
            (strict != FormType::None || c.shape->bend() >= bentProportions))
            best = c;
    }
    if (best.formType != FormType::None)
        return best;
    // A broken line: the paper's own edge, where it shows against the room, tells where the
    // lines should run.
    for (const Shape& hole : holes)
        for (Candidate c : fromPaperEdge(grey, hole))
            if (c.area > best.area && confirm(picture, grey, c))
                best = c;
    if (best.formType != FormType::None)
        return best;
    for (const std::vector<cv::Point>* contour : outerEdges) {
        Shape shape;
        if (!quadOf(*contour, shape) || shape.area <= best.area)
            continue;
        for (Candidate c : fromOuterEdge(shape))
            if (c.area > best.area && snapToLines(grey, c.formType, c.corners) && confirm(picture, grey, c))
                best = c;
    }
    return best;
}

// The value below which the given share of a picture's values lie.
double percentile(const cv::Mat& values, double share)
{
    cv::Mat flat;
    values.reshape(1, 1).convertTo(flat, CV_32F);
    std::vector<float> v(flat.begin<float>(), flat.end<float>());
    if (v.empty())
        return 0.0;
    const auto at = v.begin() + std::ptrdiff_t(std::min(v.size() - 1, size_t(share * double(v.size()))));
    std::nth_element(v.begin(), at, v.end());
    return double(*at);
}

} // namespace

FormType formTypeForQuad(const QPolygonF& c, double tolerance)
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
        if (std::abs(ratio / expected - 1.0) < tolerance)
            return type;
    }
    return FormType::None;
}

FoundFrame findSheetFrame(const QImage& grey)
{
    FoundFrame result;
    if (grey.isNull() || grey.format() != QImage::Format_Grayscale8)
        return result;
    const cv::Mat picture(grey.height(), grey.width(), CV_8UC1, const_cast<uchar*>(grey.constBits()),
                          size_t(grey.bytesPerLine()));
    Seen seen;
    Candidate found = findSheet(grey, picture, seen);
    result.formType = found.formType;
    if (found.formType != FormType::None) {
        result.corners = toPolygon(found.corners, 1.0);
        result.shape = std::move(found.shape);
        return result;
    }
    // The bright level, and the edge strength in the direction where it is weakest (a sheet moved
    // while the picture was taken is smeared along one direction only), for telling why there is
    // no sheet. Every second pixel both ways is enough for that.
    cv::Mat half;
    cv::resize(picture, half, cv::Size(), 0.5, 0.5, cv::INTER_NEAREST);
    result.brightness = percentile(half, 0.95);
    cv::Mat gx;
    cv::Mat gy;
    cv::Sobel(picture, gx, CV_32F, 1, 0, 3);
    cv::Sobel(picture, gy, CV_32F, 0, 1, 3);
    result.sharpness = 1e9;
    for (int direction = 0; direction < 4; ++direction) {
        const double angle = direction * std::numbers::pi / 4.0;
        cv::Mat along = cv::abs(gx * std::cos(angle) + gy * std::sin(angle));
        cv::Mat sampled;
        cv::resize(along, sampled, cv::Size(), 0.5, 0.5, cv::INTER_NEAREST);
        result.sharpness = std::min(result.sharpness, percentile(sampled, 0.995));
    }
    // A blurred picture shows no clear lines: its other signs mean nothing then. An empty wall
    // has no edges either, but no light paper.
    const bool blurred = result.sharpness < blurredEdges && result.brightness >= lightPaper;
    result.missing = result.brightness < darkLevel     ? MissingSheet::Dark
                     : blurred                         ? MissingSheet::Blurred
                     : seen.cutLine                    ? MissingSheet::Cut
                     : seen.smallSheet                 ? MissingSheet::Small
                                                       : MissingSheet::Unknown;
    return result;
}
