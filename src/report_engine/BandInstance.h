// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ReportDocument.h"

#include <QVector>

namespace report {

// One filled band before it is placed: primitives relative to the band's top, its height after
// growing, and what the row gives to page-scoped aggregates when it lands on a page.
struct BandInstance {
    const Band* band = nullptr;
    int row = -1;        // data row, -1 for other bands
    int groupLevel = -1; // group headers and footers
    int dataRow = -1;    // the data row current when the band was filled
    qreal height = 0;
    QVector<Primitive> items;
    QVector<QPair<int, double>> pageValues; // (aggregate, value) committed on placement
    bool keepWithNext = false;
    bool reprint = false;
    QVector<int> outlines; // the outline entries that land with this band (see ReportFiller)
};

} // namespace report
