// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRect>
#include <QVector>

namespace report {

// Snapping of the designer: edges catch the edges of other objects within `threshold`, and
// otherwise fall on the grid (1 mm = 10 units). All in template units.
struct SnapTargets {
    QVector<int> xs; // left and right edges of the other objects
    QVector<int> ys; // top and bottom edges
    static SnapTargets of(const QVector<QRect>& others);
};

// A coordinate on the nearest target within `threshold`, else on the grid.
int snapCoordinate(int value, const QVector<int>& targets, int grid, int threshold);
// The delta that moves `moving` by about `delta` with one of its edges snapped in each direction.
QPoint snapMove(QRect moving, QPoint delta, const SnapTargets& targets, int grid, int threshold);

// The handles of a rectangle: corners and edge middles. `edges` says which edges a handle moves.
enum HandleEdge { EdgeLeft = 1, EdgeTop = 2, EdgeRight = 4, EdgeBottom = 8 };
int handleEdges(int handle); // handle 0..7 clockwise from the top left
QRect resizeBy(QRect r, int edges, QPoint delta, const SnapTargets& targets, int grid, int threshold);

} // namespace report
