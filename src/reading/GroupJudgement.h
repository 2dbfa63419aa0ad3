// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>
#include <QStringView>

#include <span>

// How sure a reader is of one group of options (a number column, the booklet row, a question).
// A doubtful group is one a careful teacher would look at again: two marks close in darkness, a
// faint mark, a blank whose darkest option is near the mark level. A doubtful student number is
// never looked up, so a sheet is never stored under another student's number.

struct GroupRead {
    QChar value = QLatin1Char(' '); // a letter of the alphabet, a blank or '*'
    bool doubtful = false;
    double strength = 0.0; // how dark the chosen option is (a count, or darkness above the blank level)
};

// The standard reader's decision (decideGroup) on dark-pixel counts 0..121, with the doubt
// judged from the same counts: a double mark, a chosen mark within a few pixels of minOkuma, a
// second option that takes part at all, or a blank whose darkest option comes near minOkuma.
GroupRead judgeCounts(std::span<const int> counts, QStringView alphabet, int minOkuma, int ciftark);

// The robust reader's decision on darkness values (0 paper .. 1 black, measured inside each
// bubble against the paper around it). Every option is judged against the group's own blank
// level (its lightest option) and against the darkest one: a mark must stand clearly above the
// blank level; a second one close to the first in darkness makes a double mark; values between
// the clear levels make the group doubtful.
GroupRead judgeDarkness(std::span<const double> darkness, QStringView alphabet);

// The levels judgeDarkness works with, above the group's blank level.
namespace DarknessLevels {
inline constexpr double mark = 0.2;          // a mark stands at least this far above the blank level
inline constexpr double surelyMarked = 0.24; // below this a mark is faint, hence doubtful
inline constexpr double surelyBlank = 0.09;  // a blank group whose darkest option stays below this
inline constexpr double doubleShare = 0.4;   // second mark at this share of the first: a double mark
inline constexpr double clearShare = 0.35;   // a second option below this share leaves no doubt
} // namespace DarknessLevels
