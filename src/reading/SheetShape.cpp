// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SheetShape.h"
#include "SheetDrawing.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr int stations = 40;         // places along each side where its line is looked for
constexpr double firstReach = 6.0;   // millimetres either way at the first place of a side
constexpr double reach = 3.0;        // and at the next ones, around the course so far
constexpr double searchStep = 0.1;   // millimetres between samples across the line
constexpr double stationFrom = 0.03; // the corners themselves are left out: two lines cross there
constexpr double stationTo = 0.97;

double stationAt(int i)
{
    return stationFrom + (stationTo - stationFrom) * i / (stations - 1);
}

// The side's point at t (0..1, clockwise order of the corners: top left to right, right top to
// bottom, bottom left to right, left top to bottom) and its outward direction.
QPointF sidePoint(int side, double t, const QSizeF& inner)
{
    switch (side) {
    case 0:
        return {t * inner.width(), 0.0};
    case 1:
        return {inner.width(), t * inner.height()};
    case 2:
        return {t * inner.width(), inner.height()};
    default:
        return {0.0, t * inner.height()};
    }
}

QPointF outward(int side)
{
    static const QPointF directions[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    return directions[side];
}

// Grey level at a point (in pixel indices), interpolated between pixels; -1 outside the picture.
double levelAt(const cv::Mat& grey, const QPointF& p)
{
    const double x = p.x();
    const double y = p.y();
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    if (x0 < 0 || y0 < 0 || x0 + 1 >= grey.cols || y0 + 1 >= grey.rows)
        return -1.0;
    const double fx = x - x0;
    const double fy = y - y0;
    const uchar* r0 = grey.ptr<uchar>(y0);
    const uchar* r1 = grey.ptr<uchar>(y0 + 1);
    return (r0[x0] * (1 - fx) + r0[x0 + 1] * fx) * (1 - fy) + (r1[x0] * (1 - fx) + r1[x0 + 1] * fx) * fy;
}

// Least squares polynomial through (t, value) pairs with the far ones weighed down (a thumb over
// the line, a mark beside it), evaluated back at every station.
std::vector<double> smoothCourse(const std::vector<double>& ts, const std::vector<double>& values)
{
    constexpr int degree = 4;
    const int n = int(ts.size());
    std::vector<double> weights(size_t(n), 1.0);
    cv::Mat coefficients;
    for (int round = 0; round < 4; ++round) {
        cv::Mat a(n, degree + 1, CV_64F);
        cv::Mat b(n, 1, CV_64F);
        for (int i = 0; i < n; ++i) {
            const double x = ts[size_t(i)] * 2.0 - 1.0;
            double power = 1.0;
            for (int k = 0; k <= degree; ++k, power *= x)
                a.at<double>(i, k) = power * weights[size_t(i)];
            b.at<double>(i, 0) = values[size_t(i)] * weights[size_t(i)];
        }
        cv::solve(a, b, coefficients, cv::DECOMP_SVD);
        for (int i = 0; i < n; ++i) {
            const double x = ts[size_t(i)] * 2.0 - 1.0;
            double fitted = 0.0;
            double power = 1.0;
            for (int k = 0; k <= degree; ++k, power *= x)
                fitted += coefficients.at<double>(k, 0) * power;
            const double residual = std::abs(fitted - values[size_t(i)]);
            weights[size_t(i)] = residual < 0.4 ? 1.0 : 0.4 / residual; // Huber
        }
    }
    std::vector<double> course;
    for (int i = 0; i <= stations + 1; ++i) {
        // Stations 0 and stations + 1 are the corners (t 0 and 1).
        const double t = i == 0 ? 0.0 : i == stations + 1 ? 1.0 : stationAt(i - 1);
        const double x = t * 2.0 - 1.0;
        double fitted = 0.0;
        double power = 1.0;
        for (int k = 0; k <= degree; ++k, power *= x)
            fitted += coefficients.at<double>(k, 0) * power;
        course.push_back(fitted);
    }
    return course;
}

} // namespace

SheetShape::SheetShape(const QImage& grey, FormType type, const QPolygonF& corners)
{
    const SheetDrawing::SheetPage page = SheetDrawing::sheetPage(type);
    m_inner = page.inner.size();
    const double w = m_inner.width();
    const double h = m_inner.height();
    const std::array<cv::Point2f, 4> mm = {cv::Point2f(0, 0), cv::Point2f(float(w), 0),
                                           cv::Point2f(float(w), float(h)), cv::Point2f(0, float(h))};
    std::array<cv::Point2f, 4> px;
    for (size_t i = 0; i < 4 && i < size_t(corners.size()); ++i)
        px[i] = cv::Point2f(float(corners[int(i)].x()), float(corners[int(i)].y()));
    const cv::Mat homography = cv::getPerspectiveTransform(mm.data(), px.data());
    for (int i = 0; i < 9; ++i)
        m_toPicture[size_t(i)] = homography.at<double>(i / 3, i % 3);

    for (auto& side : m_offsets)
        side.assign(stations + 2, 0.0);
    if (grey.isNull() || grey.format() != QImage::Format_Grayscale8 || corners.size() != 4) {
        m_followed = false;
        return;
    }
    const cv::Mat picture(grey.height(), grey.width(), CV_8UC1, const_cast<uchar*>(grey.constBits()),
                          size_t(grey.bytesPerLine()));
    const double half = page.lineWidth / 2.0;
    for (int side = 0; side < 4; ++side) {
        std::vector<double> ts;
        std::vector<double> found;
        double predicted = 0.0;
        double slope = 0.0;
        double last = 0.0;
        bool haveLast = false;
        for (int i = 0; i < stations; ++i) {
            const double t = stationAt(i);
            const double span = ts.empty() ? firstReach : reach;
            const int samples = int(2 * span / searchStep) + 1;
            std::vector<double> profile(size_t(samples), -1.0);
            for (int k = 0; k < samples; ++k) {
                const double o = predicted - span + k * searchStep;
                const QPointF at = sidePoint(side, t, m_inner) + outward(side) * (half + o);
                profile[size_t(k)] = levelAt(picture, toPictureStraight(at));
            }
            // The line's dark middle: of the places clearly darker than the lightest around, the
            // one nearest the course so far (a pencil mark near the line can be darker still).
            double lightest = 0.0;
            for (double level : profile)
                lightest = std::max(lightest, level);
            int chosen = -1;
            for (int k = 1; k + 1 < samples; ++k) {
                const double level = profile[size_t(k)];
                if (level < 0 || profile[size_t(k - 1)] < 0 || profile[size_t(k + 1)] < 0 || level >= 0.6 * lightest ||
                    level > profile[size_t(k - 1)] || level > profile[size_t(k + 1)])
                    continue;
                if (chosen < 0 || std::abs(k - (samples - 1) / 2) < std::abs(chosen - (samples - 1) / 2))
                    chosen = k;
            }
            if (chosen > 0) {
                // The middle of the run of samples near that level (the black core is a millimetre
                // wide), refined between them.
                const double floor = profile[size_t(chosen)] + 0.15 * (lightest - profile[size_t(chosen)]);
                int from = chosen;
                int to = chosen;
                while (from > 0 && profile[size_t(from - 1)] >= 0 && profile[size_t(from - 1)] <= floor)
                    --from;
                while (to + 1 < samples && profile[size_t(to + 1)] >= 0 && profile[size_t(to + 1)] <= floor)
                    ++to;
                const double o = predicted - span + (from + to) / 2.0 * searchStep;
                ts.push_back(t);
                found.push_back(o);
                slope = haveLast ? o - last : 0.0;
                last = o;
                haveLast = true;
                predicted = o + slope;
            } else {
                predicted += slope;
            }
        }
        if (int(found.size()) < stations * 6 / 10) {
            m_followed = false;
            continue;
        }
        std::vector<double> course = smoothCourse(ts, found);
        // The course followed must run along the line better than the straight side does;
        // otherwise the line was lost to something beside it and the straight side stays.
        const auto darkness = [&](const std::vector<double>& offsets) {
            double sum = 0.0;
            int count = 0;
            for (int i = 0; i < stations; ++i) {
                const QPointF at = sidePoint(side, stationAt(i), m_inner) + outward(side) * (half + offsets[size_t(i + 1)]);
                const double level = levelAt(picture, toPictureStraight(at));
                if (level >= 0) {
                    sum += level;
                    ++count;
                }
            }
            return count ? sum / count : 255.0;
        };
        if (darkness(course) > darkness(std::vector<double>(stations + 2, 0.0)) - 1.0) {
            m_offsets[size_t(side)].assign(stations + 2, 0.0);
            continue;
        }
        m_offsets[size_t(side)] = course;
        // The course's largest distance from the chord between its ends.
        for (int i = 0; i <= stations + 1; ++i) {
            const double t = i == 0 ? 0.0 : i == stations + 1 ? 1.0 : stationAt(i - 1);
            const double chord = course.front() + (course.back() - course.front()) * t;
            m_bend = std::max(m_bend, std::abs(course[size_t(i)] - chord) / std::max(h, 1.0));
        }
    }
}

QPointF SheetShape::toPictureStraight(const QPointF& mm) const
{
    const auto& m = m_toPicture;
    const double x = m[0] * mm.x() + m[1] * mm.y() + m[2];
    const double y = m[3] * mm.x() + m[4] * mm.y() + m[5];
    const double z = m[6] * mm.x() + m[7] * mm.y() + m[8];
    return {x / z, y / z};
}

double SheetShape::offset(int side, double t) const
{
    const std::vector<double>& course = m_offsets[size_t(side)];
    // Stations lie evenly between stationFrom and stationTo, with the corners at both ends.
    if (t <= stationFrom) {
        const double f = std::clamp(t / stationFrom, 0.0, 1.0);
        return course[0] + (course[1] - course[0]) * f;
    }
    if (t >= stationTo) {
        const double f = std::clamp((t - stationTo) / (1.0 - stationTo), 0.0, 1.0);
        return course[stations] + (course[stations + 1] - course[stations]) * f;
    }
    const double position = (t - stationFrom) / (stationTo - stationFrom) * (stations - 1);
    const int i = std::clamp(int(position), 0, stations - 2);
    const double f = position - i;
    return course[size_t(i + 1)] + (course[size_t(i + 2)] - course[size_t(i + 1)]) * f;
}

QPointF SheetShape::toPicture(const QPointF& mm) const
{
    const double s = m_inner.width() > 0 ? mm.x() / m_inner.width() : 0.0;
    const double t = m_inner.height() > 0 ? mm.y() / m_inner.height() : 0.0;
    // Each side's offset, blended across the sheet towards the opposite side.
    const QPointF shift = outward(0) * offset(0, s) * (1.0 - t) + outward(2) * offset(2, s) * t +
                          outward(3) * offset(3, t) * (1.0 - s) + outward(1) * offset(1, t) * s;
    return toPictureStraight(mm + shift);
}

QPolygonF SheetShape::outline() const
{
    QPolygonF points;
    constexpr int perSide = 24;
    const double w = m_inner.width();
    const double h = m_inner.height();
    for (int i = 0; i < perSide; ++i)
        points << toPicture({w * i / perSide, 0.0});
    for (int i = 0; i < perSide; ++i)
        points << toPicture({w, h * i / perSide});
    for (int i = perSide; i > 0; --i)
        points << toPicture({w * i / perSide, h});
    for (int i = perSide; i > 0; --i)
        points << toPicture({0.0, h * i / perSide});
    return points;
}
