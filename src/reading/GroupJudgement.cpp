// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GroupJudgement.h"
#include "BubbleReader.h"

#include <algorithm>
#include <vector>

// The value comes from decideGroup alone; the counts sorted here only set the strength and the
// doubt, so a doubtful read still keeps its value.
GroupRead judgeCounts(std::span<const int> counts, QStringView alphabet, int minOkuma, int ciftark)
{
    GroupRead read;
    read.value = decideGroup(counts, alphabet, minOkuma, ciftark);
    // Counts without a letter in the alphabet are left out of the strength and the doubt.
    const size_t n = std::min(counts.size(), size_t(alphabet.size()));
    if (n == 0)
        return read;
    std::vector<int> sorted(counts.begin(), counts.begin() + std::ptrdiff_t(n));
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    const int first = sorted[0];
    const int second = n > 1 ? sorted[1] : 0;
    read.strength = first;
    // A quarter of the window darker than the threshold is a plain mark; less is faint.
    constexpr int faintMargin = 15;
    // With minOkuma 40, a blank whose top count is 25 is doubtful (above 20), and so is a single
    // mark of 55, while 56 is plain unless the second count is over 40.
    if (read.value == QLatin1Char('*'))
        read.doubtful = true;
    else if (read.value == QLatin1Char(' '))
        read.doubtful = first > minOkuma / 2 && first > 0;
    else
        read.doubtful = first <= minOkuma + faintMargin || second > minOkuma;
    return read;
}

// Each window is measured against the lightest one in its group, so a shade common to all of them
// cancels out.
GroupRead judgeDarkness(std::span<const double> darkness, QStringView alphabet)
{
    using namespace DarknessLevels;
    GroupRead read;
    const size_t n = std::min(darkness.size(), size_t(alphabet.size()));
    if (n == 0)
        return read;
    size_t best = 0;
    for (size_t k = 1; k < n; ++k)
        if (darkness[k] > darkness[best])
            best = k;
    // Any index but best will do as a start; with a single window it lies past the end, and the
    // checks on n keep it from being read.
    size_t second = best == 0 ? 1 : 0;
    double blank = darkness[0];
    for (size_t k = 0; k < n; ++k) {
        blank = std::min(blank, darkness[k]);
        if (k != best && (second >= n || darkness[k] > darkness[second]))
            second = k;
    }
    const double first = darkness[best] - blank;
    const double next = n > 1 ? darkness[second] - blank : 0.0;
    read.strength = first;

    if (first < mark) {
        read.doubtful = first >= surelyBlank;
        return read;
    }
    read.value = alphabet[qsizetype(best)];
    const double share = next / first;
    if (next >= surelyMarked && share >= doubleShare) {
        read.value = QLatin1Char('*');
        // Two clear marks of about the same darkness are a plain double mark.
        read.doubtful = share < 0.7 || next < surelyMarked;
        return read;
    }
    // The letter stands even when a runner-up dark enough to pass for a mark itself makes it
    // doubtful.
    read.doubtful = first < surelyMarked || share >= clearShare || next >= mark;
    return read;
}
