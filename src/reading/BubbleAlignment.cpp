// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BubbleAlignment.h"

#include <QLineF>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace {

struct Bubble {
    double column; // percent of the width
    double row;    // percent of the height
    QPointF place; // after the fitted stretch, in pixels
    QPointF found; // the shift found near it
    bool clear = false;
};

std::vector<Bubble> bubblesOf(const SheetLayout& layout)
{
    std::vector<Bubble> bubbles;
    for (double column : layout.numberColumns)
        for (int r = 0; r < SheetLayouts::digitRows; ++r)
            bubbles.push_back({column, layout.rows[size_t(r)], {}, {}, false});
    for (double column : layout.bookletColumns)
        bubbles.push_back({column, layout.rows[SheetLayouts::bookletRow], {}, {}, false});
    for (const auto& block : layout.answerBlocks)
        for (double column : block)
            for (double row : layout.rows)
                bubbles.push_back({column, row, {}, {}, false});
    return bubbles;
}

// x + a x (1 - x) + b x (1 - x) (x - 1/2): a smooth stretch of 0..1 that keeps both ends. A bow
// about the middle moves the quarters (b), a tilted one one side more than the other (a).
double stretched(double x, double a, double b)
{
    const double hump = x * (1.0 - x);
    return x + a * hump + b * hump * (x - 0.5);
}

// The stretch (a, b) that lays the given places (0..1) onto the profile's peaks, and its value at
// the profile's scale.
std::pair<double, double> fitStretch(const std::vector<double>& profile, const std::vector<double>& places)
{
    const int n = int(profile.size());
    const auto at = [&](double x) {
        if (x < 0 || x > n - 1)
            return 0.0;
        const int i = std::min(int(x), n - 2);
        const double f = x - i;
        return profile[size_t(i)] * (1 - f) + profile[size_t(i + 1)] * f;
    };
    double bestA = 0.0;
    double bestB = 0.0;
    double bestScore = -1e300;
    // Coarse, then fine around the best.
    for (const double step : {0.02, 0.005}) {
        const double centreA = bestA;
        const double centreB = bestB;
        const double reachA = step == 0.02 ? 0.2 : 0.02;
        const double reachB = step == 0.02 ? 0.8 : 0.06;
        for (double a = centreA - reachA; a <= centreA + reachA + 1e-9; a += step) {
            for (double b = centreB - reachB; b <= centreB + reachB + 1e-9; b += 2 * step) {
                double score = 0.0;
                for (double p : places)
                    score += at(stretched(p, a, b) * n - 0.5);
                // Of equal fits, the smaller stretch.
                score -= 1e-6 * (std::abs(a) + std::abs(b));
                if (score > bestScore) {
                    bestScore = score;
                    bestA = a;
                    bestB = b;
                }
            }
        }
    }
    return {bestA, bestB};
}

// A profile's peaks against its surroundings: the profile less its mean over the given width.
std::vector<double> peaksOf(const cv::Mat& sums, int width)
{
    cv::Mat mean;
    cv::blur(sums, mean, cv::Size(std::max(3, width | 1), 1), cv::Point(-1, -1), cv::BORDER_REPLICATE);
    std::vector<double> profile(size_t(sums.cols));
    for (int i = 0; i < sums.cols; ++i)
        profile[size_t(i)] = double(sums.at<float>(0, i) - mean.at<float>(0, i));
    return profile;
}

// Reorders values.
double median(std::vector<double>& values)
{
    if (values.empty())
        return 0.0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

double smallestGap(std::vector<double> percents)
{
    std::sort(percents.begin(), percents.end());
    percents.erase(std::unique(percents.begin(), percents.end()), percents.end());
    double gap = 100.0;
    for (size_t i = 1; i < percents.size(); ++i)
        gap = std::min(gap, percents[i] - percents[i - 1]);
    return gap;
}

// How the columns and the rows of the printed bubbles are stretched on the picture (each as the
// pair fitStretch gives): the columns from the darkness summed down the rows' band, the rows from
// the darkness summed across the columns' band.
struct SheetStretch {
    std::pair<double, double> columns;
    std::pair<double, double> rows;
};

SheetStretch fitSheetStretch(const cv::Mat& ink, const SheetLayout& layout,
                             const std::vector<double>& columns, double columnGap, double rowGap)
{
    const int width = ink.cols;
    const int height = ink.rows;
    const int top = std::max(0, int(layout.rows.front() / 100.0 * height - rowGap));
    const int bottom = std::min(height, int(layout.rows.back() / 100.0 * height + rowGap));
    cv::Mat columnSums;
    cv::reduce(ink.rowRange(top, bottom), columnSums, 0, cv::REDUCE_SUM, CV_32S);
    columnSums.convertTo(columnSums, CV_32F);
    // Across the answer blocks only: the texts beside the number's columns have rows of their own.
    double firstAnswer = 100.0;
    double lastAnswer = 0.0;
    for (const auto& block : layout.answerBlocks) {
        firstAnswer = std::min(firstAnswer, block.front());
        lastAnswer = std::max(lastAnswer, block.back());
    }
    const int left = std::max(0, int(firstAnswer / 100.0 * width - columnGap));
    const int right = std::min(width, int(lastAnswer / 100.0 * width + columnGap));
    cv::Mat rowSums;
    cv::reduce(ink.colRange(left, right), rowSums, 1, cv::REDUCE_SUM, CV_32S);
    rowSums.convertTo(rowSums, CV_32F);
    rowSums = rowSums.t();
    std::vector<double> uniqueColumns(columns);
    std::sort(uniqueColumns.begin(), uniqueColumns.end());
    uniqueColumns.erase(std::unique(uniqueColumns.begin(), uniqueColumns.end()), uniqueColumns.end());
    std::vector<double> uniqueRows(layout.rows.begin(), layout.rows.end());
    for (double& c : uniqueColumns)
        c /= 100.0;
    for (double& r : uniqueRows)
        r /= 100.0;
    return {fitStretch(peaksOf(columnSums, int(2 * columnGap)), uniqueColumns),
            fitStretch(peaksOf(rowSums, int(2 * rowGap)), uniqueRows)};
}

// How much a place looks like a bubble: a box the size of a bubble against the ring of boxes
// around it, over summed areas.
class BubbleResponse {
public:
    BubbleResponse(const cv::Mat& ink, double radius)
        : m_width(ink.cols)
        , m_height(ink.rows)
        , m_inner(std::max(1, int(std::lround(radius * 0.85))))
        , m_outer(std::max(m_inner + 1, int(std::lround(radius * 1.45))))
    {
        cv::integral(ink, m_sums, CV_32S);
    }

    double at(int x, int y) const
    {
        const auto [in, inArea] = box(x - m_inner, y - m_inner, x + m_inner + 1, y + m_inner + 1);
        const auto [all, allArea] = box(x - m_outer, y - m_outer, x + m_outer + 1, y + m_outer + 1);
        if (inArea <= 0 || allArea <= inArea)
            return 0.0;
        return in / inArea - (all - in) / (allArea - inArea);
    }

private:
    // The darkness summed over a box cut to the picture, and the box's area.
    std::pair<double, double> box(int x0, int y0, int x1, int y1) const
    {
        x0 = std::clamp(x0, 0, m_width);
        x1 = std::clamp(x1, 0, m_width);
        y0 = std::clamp(y0, 0, m_height);
        y1 = std::clamp(y1, 0, m_height);
        const double area = double(x1 - x0) * double(y1 - y0);
        if (area <= 0)
            return std::pair{0.0, 0.0};
        const double s = double(m_sums.at<int>(y1, x1) - m_sums.at<int>(y0, x1) - m_sums.at<int>(y1, x0) +
                                m_sums.at<int>(y0, x0));
        return std::pair{s, area};
    }

    int m_width;
    int m_height;
    int m_inner;
    int m_outer;
    cv::Mat m_sums;
};

// The strongest response within reach of a bubble's stretched place: where (from the place, between
// pixels), how strong, and whether it lies inside the reach rather than on its edge.
struct Find {
    QPointF offset;
    double strength = 0.0;
    bool inside = false;
};

Find strongestNear(const BubbleResponse& response, const QPointF& place, int reach)
{
    const int cx = int(std::lround(place.x()));
    const int cy = int(std::lround(place.y()));
    double best = -1e300;
    int bestDx = 0;
    int bestDy = 0;
    std::vector<double> grid(size_t((2 * reach + 1) * (2 * reach + 1)));
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const double r = response.at(cx + dx, cy + dy);
            grid[size_t((dy + reach) * (2 * reach + 1) + dx + reach)] = r;
            if (r > best) {
                best = r;
                bestDx = dx;
                bestDy = dy;
            }
        }
    }
    // Between pixels: a parabola through the best and its neighbours on each axis.
    const auto value = [&](int dx, int dy) {
        return grid[size_t((dy + reach) * (2 * reach + 1) + dx + reach)];
    };
    const bool inside = std::abs(bestDx) < reach && std::abs(bestDy) < reach;
    double fx = 0.0;
    double fy = 0.0;
    if (inside) {
        const double l = value(bestDx - 1, bestDy), r = value(bestDx + 1, bestDy);
        const double u = value(bestDx, bestDy - 1), d = value(bestDx, bestDy + 1);
        if (l + r - 2 * best < 0)
            fx = std::clamp(0.5 * (l - r) / (l + r - 2 * best), -0.5, 0.5);
        if (u + d - 2 * best < 0)
            fy = std::clamp(0.5 * (u - d) / (u + d - 2 * best), -0.5, 0.5);
    }
    return {QPointF(cx + bestDx + fx, cy + bestDy + fy) - place, inside ? best : 0.0, inside};
}

} // namespace

long BubbleAlignment::key(double columnPercent, double rowPercent)
{
    return std::lround(columnPercent * 1000.0) * 1000000L + std::lround(rowPercent * 1000.0);
}

BubbleAlignment::BubbleAlignment(const QImage& sheet, const SheetLayout& layout, double radius)
{
    if (sheet.isNull() || sheet.format() != QImage::Format_RGB888 || radius < 1.0)
        return;
    const int width = sheet.width();
    const int height = sheet.height();
    // Darkness of print and pencil alike: the green channel, in which the red print is dark too.
    const cv::Mat colour(height, width, CV_8UC3, const_cast<uchar*>(sheet.constBits()),
                         size_t(sheet.bytesPerLine()));
    cv::Mat green;
    cv::extractChannel(colour, green, 1);
    cv::Mat ink;
    cv::bitwise_not(green, ink);

    std::vector<Bubble> bubbles = bubblesOf(layout);
    std::vector<double> columns;
    std::vector<double> rows;
    for (const Bubble& b : bubbles) {
        columns.push_back(b.column);
        rows.push_back(b.row);
    }
    const double columnGap = smallestGap(columns) / 100.0 * width;
    const double rowGap = smallestGap(rows) / 100.0 * height;

    const SheetStretch stretch = fitSheetStretch(ink, layout, columns, columnGap, rowGap);
    const auto [ax, bx] = stretch.columns;
    const auto [ay, by] = stretch.rows;

    // Every bubble near its stretched place, within a little less than half the gap to its
    // neighbours.
    const BubbleResponse response(ink, radius);
    const int reach = std::max(1, int(std::floor(std::min(columnGap, rowGap) * 0.3)));
    std::vector<double> strengths;
    for (Bubble& b : bubbles) {
        const QPointF flat(b.column / 100.0 * width - 0.5, b.row / 100.0 * height - 0.5);
        b.place = QPointF(stretched(b.column / 100.0, ax, bx) * width - 0.5,
                          stretched(b.row / 100.0, ay, by) * height - 0.5);
        m_stretch = std::max(m_stretch, QLineF(flat, b.place).length() / radius);
        const Find find = strongestNear(response, b.place, reach);
        b.found = find.offset;
        b.clear = find.inside;
        strengths.push_back(find.strength);
    }
    // A clear find stands out: at least a third of the typical bubble's response.
    std::vector<double> ordered = strengths;
    const double typical = median(ordered);
    int clear = 0;
    for (size_t i = 0; i < bubbles.size(); ++i) {
        bubbles[i].clear = bubbles[i].clear && typical > 0 && strengths[i] >= typical / 3.0;
        clear += bubbles[i].clear;
    }
    m_found = bubbles.empty() ? 0.0 : double(clear) / double(bubbles.size());

    // Each bubble takes the median of the clear finds around it (within two and a half gaps).
    const double near = 2.5 * std::max(columnGap, rowGap);
    std::vector<const Bubble*> clearOnes;
    for (const Bubble& b : bubbles)
        if (b.clear)
            clearOnes.push_back(&b);
    std::vector<double> residuals;
    std::vector<double> xs;
    std::vector<double> ys;
    for (const Bubble& b : bubbles) {
        xs.clear();
        ys.clear();
        for (const Bubble* other : clearOnes) {
            const QPointF d = other->place - b.place;
            if (d.x() * d.x() + d.y() * d.y() > near * near)
                continue;
            xs.push_back(other->found.x());
            ys.push_back(other->found.y());
        }
        const QPointF field = xs.size() >= 3 ? QPointF(median(xs), median(ys)) : QPointF();
        const QPointF flat(b.column / 100.0 * width - 0.5, b.row / 100.0 * height - 0.5);
        m_shifts[key(b.column, b.row)] = b.place + field - flat;
        if (b.clear)
            residuals.push_back(QLineF(b.found, field).length() / radius);
    }
    if (!residuals.empty()) {
        std::sort(residuals.begin(), residuals.end());
        m_spread = residuals[std::min(residuals.size() - 1, residuals.size() * 9 / 10)];
    }
}

QPointF BubbleAlignment::shift(double columnPercent, double rowPercent) const
{
    const auto it = m_shifts.find(key(columnPercent, rowPercent));
    return it == m_shifts.end() ? QPointF() : it->second;
}
