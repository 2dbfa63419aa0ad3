// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BackupRotation.h"

#include <QSet>

#include <algorithm>
#include <numeric>

namespace BackupRotation {

namespace {

int monthNumber(const QDate& date)
{
    // Counts months without a break at the turn of the year: December 2025 is 24311 and January
    // 2026 is 24312.
    return date.year() * 12 + date.month() - 1;
}

} // namespace

QList<int> expired(const QList<QDateTime>& dates, const QDateTime& now)
{
    QList<int> order(dates.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return dates[a] > dates[b]; });

    const int thisMonth = monthNumber(now.date());
    QSet<int> monthsKept;
    QList<int> gone;
    for (int rank = 0; rank < order.size(); ++rank) {
        const int i = order[rank];
        const int month = monthNumber(dates[i].date());
        // In March 2026 (24314) the window runs from 24303, April 2025, to 24314. Backups dated in
        // a later month can stay only by their rank.
        const bool inYear = month > thisMonth - keptMonths && month <= thisMonth;
        // The walk goes from newest to oldest, so the first backup met in a month is its newest.
        // The month is marked even if that backup is also among the ten newest.
        const bool firstOfMonth = inYear && !monthsKept.contains(month);
        if (firstOfMonth)
            monthsKept.insert(month);
        if (rank < keptNewest || firstOfMonth)
            continue;
        gone << i;
    }
    std::sort(gone.begin(), gone.end());
    return gone;
}

} // namespace BackupRotation
