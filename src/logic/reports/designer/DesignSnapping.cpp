// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DesignSnapping.h"

#include <cmath>
#include <cstdlib>

namespace report {

// Computes where dragged and resized rectangles come to rest, catching the edges of other objects
// first and the grid otherwise. SnapTargets::of() collects those edges, with right and bottom
// taken as start plus size. snapMove() treats each axis on its own, while resizeBy() moves just
// the edges in the mask that handleEdges() gives for a handle. Results are returned and no state
// is kept.
SnapTargets SnapTargets::of(const QVector<QRect>& others)
{
    SnapTargets t;
    for (const QRect& r : others) {
        t.xs << r.left() << r.left() + r.width();
        t.ys << r.top() << r.top() + r.height();
    }
    return t;
}

namespace {

int onGrid(int value, int grid)
{
    // Rounds to the nearest multiple, halves away from zero: on a grid of 10, 25 becomes 30. A
    // grid of 0 or less turns this off.
    return grid > 0 ? int(std::lround(double(value) / grid)) * grid : value;
}

// Distance to the nearest target within the threshold, or a sentinel when none is near.
bool nearest(int value, const QVector<int>& targets, int threshold, int* to)
{
    // Starting one above the threshold lets a target exactly at the threshold still count. On a
    // tie the earlier target wins.
    int best = threshold + 1;
    for (int t : targets)
        if (std::abs(t - value) < best) {
            best = std::abs(t - value);
            *to = t;
        }
    return best <= threshold;
}

int snapAxis(int start, int length, int delta, const QVector<int>& targets, int grid, int threshold)
{
    const int a = start + delta;
    const int b = a + length;
    int ta = 0, tb = 0;
    const bool na = nearest(a, targets, threshold, &ta);
    const bool nb = nearest(b, targets, threshold, &tb);
    // The closer edge wins, the leading one on a tie. For start 0, length 50, delta 47, a target
    // at 100 and threshold 5, only the far edge (97) is near, so the delta becomes 50.
    if (na && (!nb || std::abs(ta - a) <= std::abs(tb - b)))
        return ta - start;
    if (nb)
        return tb - length - start;
    // Only the leading edge is put on the grid; the length never changes in a move.
    return onGrid(a, grid) - start;
}

} // namespace

int snapCoordinate(int value, const QVector<int>& targets, int grid, int threshold)
{
    int to = 0;
    return nearest(value, targets, threshold, &to) ? to : onGrid(value, grid);
}

QPoint snapMove(QRect moving, QPoint delta, const SnapTargets& targets, int grid, int threshold)
{
    return {snapAxis(moving.left(), moving.width(), delta.x(), targets.xs, grid, threshold),
            snapAxis(moving.top(), moving.height(), delta.y(), targets.ys, grid, threshold)};
}

int handleEdges(int handle)
{
    static const int edges[8] = {EdgeLeft | EdgeTop,     EdgeTop,    EdgeTop | EdgeRight,   EdgeRight,
                                 EdgeRight | EdgeBottom, EdgeBottom, EdgeBottom | EdgeLeft, EdgeLeft};
    // An unknown handle gives 0, which moves no edge in resizeBy().
    return handle >= 0 && handle < 8 ? edges[handle] : 0;
}

QRect resizeBy(QRect r, int edges, QPoint delta, const SnapTargets& targets, int grid, int threshold)
{
    int left = r.left(), top = r.top();
    int right = left + r.width(), bottom = top + r.height();
    if (edges & EdgeLeft)
        left = snapCoordinate(left + delta.x(), targets.xs, grid, threshold);
    if (edges & EdgeRight)
        right = snapCoordinate(right + delta.x(), targets.xs, grid, threshold);
    if (edges & EdgeTop)
        top = snapCoordinate(top + delta.y(), targets.ys, grid, threshold);
    if (edges & EdgeBottom)
        bottom = snapCoordinate(bottom + delta.y(), targets.ys, grid, threshold);
    // A line may be flat in one direction, never inside out.
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    return QRect(left, top, right - left, bottom - top);
}

} // namespace report
