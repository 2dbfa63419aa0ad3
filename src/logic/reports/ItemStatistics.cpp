// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ItemStatistics.h"

#include "report_engine/ReportData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace ItemStatistics {

namespace {

// Turns scored sheets into item and test figures, then into report rows. analyse() first fixes
// which positions count as questions, then builds the 0/1 matrix and the numbers right, and only
// then the upper and lower group weights, because those rank the sheets by the finished scores.
// The per-question loop reads all of these, and its summed item variances feed the reliability at
// the end. A figure that cannot be worked out travels as NaN inside Analysis, and the two dataset
// functions turn it into an empty cell.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double groupShare = 0.27;

// Maps a letter of either case to an index, so 'a' and 'A' both give 0 and 'E' gives 4. A blank,
// an 'F' or any other character gives -1, which callers must test before using it as an array
// index.
int optionOf(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    return u >= u'A' && u < u'A' + optionCount ? int(u - u'A') : -1;
}

// Reads past the end as a blank, so sheets with strings of different lengths can be compared
// position by position. The index must not be negative.
QChar at(const QString& s, int i)
{
    return i < s.size() ? s[i] : QChar(u' ');
}

// Weights of the sheets in the group of the `size` highest (or lowest) scores: 1 inside, 0 outside,
// and the places left shared evenly by the sheets tied at the border, so that the order of equal
// scores cannot change a figure.
QVector<double> groupWeights(const QVector<int>& scores, double size, bool upper)
{
    // Sorts indices rather than scores, so that each weight can be written back at its sheet's own
    // place in the result.
    QVector<int> order(scores.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return upper ? scores[a] > scores[b] : scores[a] < scores[b]; });
    QVector<double> w(scores.size(), 0.0);
    double left = size;
    // Each pass takes one run of equal scores, from i up to j. With size 2 and scores 9, 7, 7, 7,
    // 3 in the upper group, the 9 gets weight 1 and leaves one place, so each 7 gets 1/3 and the 3
    // stays at 0. A size of 0 skips the loop and leaves every weight at 0.
    for (qsizetype i = 0; i < order.size() && left > 0;) {
        qsizetype j = i;
        while (j < order.size() && scores[order[j]] == scores[order[i]])
            ++j;
        const double share = std::min(1.0, left / double(j - i));
        for (qsizetype t = i; t < j; ++t)
            w[order[t]] = share;
        left -= share * double(j - i);
        i = j;
    }
    return w;
}

// Pearson's correlation of an item's scores with the rest score (number right less the item), in
// two passes so that a correlation of nought does not come out as a tiny negative one.
double restCorrelation(const QVector<char>& item, const QVector<int>& scores)
{
    const qsizetype n = item.size();
    if (n == 0)
        return nan;
    // For item scores 1, 1, 0 and totals 3, 2, 1 the rest scores are 2, 1, 1. Then cov is 1/3 and
    // vx and vr are both 2/3, which gives r = 0.5. The item is taken out of the total because it
    // would otherwise correlate with itself.
    double mx = 0, mr = 0;
    for (qsizetype s = 0; s < n; ++s) {
        mx += item[s];
        mr += scores[s] - item[s];
    }
    mx /= double(n);
    mr /= double(n);
    double vx = 0, vr = 0, cov = 0;
    for (qsizetype s = 0; s < n; ++s) {
        const double dx = item[s] - mx, dr = scores[s] - item[s] - mr;
        vx += dx * dx;
        vr += dr * dr;
        cov += dx * dr;
    }
    // An item that all sheets got right or all got wrong has no spread, and neither has a rest
    // score that is the same on each sheet. The quotient would then divide by zero.
    if (vx < 1e-12 || vr < 1e-12)
        return nan;
    const double r = cov / std::sqrt(vx * vr);
    return std::abs(r) < 1e-12 ? 0.0 : r;
}

// An invalid QVariant stands for a figure that does not exist, so NaN itself is not passed on to a
// dataset.
QVariant number(double v)
{
    return std::isnan(v) ? QVariant() : QVariant(v);
}

} // namespace

Analysis analyse(const QVector<Sheet>& sheets)
{
    Analysis a;
    a.sheets = int(sheets.size());
    // The questions: every key position not cancelled on any sheet; the options up to the last
    // letter any key or answer uses.
    int positions = 0;
    for (const Sheet& s : sheets) {
        // Only the marks decide how many positions there are. Letters in a longer key or answer
        // string still raise the option count but add no question.
        positions = std::max(positions, int(s.marks.size()));
        for (const QString* text : {&s.answers, &s.key})
            for (QChar c : *text)
                a.options = std::max(a.options, optionOf(c) + 1);
    }
    QVector<int> questions;
    for (int i = 0; i < positions; ++i) {
        // One '*' on a single sheet removes the position for all sheets, so that every score is a
        // count over the same questions.
        const bool cancelled =
            std::any_of(sheets.begin(), sheets.end(), [&](const Sheet& s) { return at(s.marks, i) == u'*'; });
        if (!cancelled)
            questions << i;
    }

    // Item scores (1 right, 0 otherwise) and numbers right.
    const qsizetype n = sheets.size(), k = questions.size();
    // Indexed by question first and sheet second, so that right[q] can be handed to
    // restCorrelation() as one item's column. The index q counts kept questions, and questions[q]
    // gives the position in the strings.
    QVector<QVector<char>> right(k, QVector<char>(n, 0));
    QVector<int> scores(n, 0);
    for (qsizetype q = 0; q < k; ++q)
        for (qsizetype s = 0; s < n; ++s)
            if (at(sheets[s].marks, questions[q]) == u'D') {
                right[q][s] = 1;
                ++scores[s];
            }
    if (n > 0) {
        a.mean = std::accumulate(scores.begin(), scores.end(), 0.0) / double(n);
        double squares = 0;
        for (int x : scores)
            squares += (x - a.mean) * (x - a.mean);
        // Divides by n, not n - 1. The item variances p * (1 - p) are on the same footing, and the
        // reliability formula below needs the two to match.
        a.standardDeviation = std::sqrt(squares / double(n));
    }
    // Rounded to a whole number of sheets and at least 1: 10 sheets give round(2.7) = 3, and 2
    // sheets give 1. Below two sheets the size is 0, which later serves as the sign that there are
    // no groups to compare.
    a.groupSize = n >= 2 ? std::max(1.0, std::round(groupShare * double(n))) : 0;
    const QVector<double> upper = groupWeights(scores, a.groupSize, true);
    const QVector<double> lower = groupWeights(scores, a.groupSize, false);

    double itemVariances = 0;
    for (qsizetype q = 0; q < k; ++q) {
        Item item;
        const int pos = questions[q];
        item.question = pos + 1;
        // The first sheet with a letter at this position supplies the key. If none has one, the
        // key stays a null character, optionOf() gives -1 and no option is treated as the right
        // one.
        for (const Sheet& s : sheets)
            if (!at(s.key, pos).isSpace()) {
                item.key = at(s.key, pos).toUpper();
                break;
            }
        // Right, wrong and blank come from the marks, while the option counts come from the
        // answers. Any mark other than 'D' or 'Y', including one past the end of a short string,
        // counts as blank, so the three always add up to n.
        for (qsizetype s = 0; s < n; ++s) {
            const QChar mark = at(sheets[s].marks, pos);
            const int option = optionOf(at(sheets[s].answers, pos));
            const int x = right[q][s];
            if (x)
                ++item.right;
            else if (mark == u'Y')
                ++item.wrong;
            else
                ++item.blank;
            if (option >= 0) {
                ++item.chosen[option];
                item.upperChosen[option] += upper[s];
                item.lowerChosen[option] += lower[s];
            }
            item.upperRight += upper[s] * x;
            item.lowerRight += lower[s] * x;
        }
        item.difficulty = n > 0 ? double(item.right) / double(n) : nan;
        // The weights of a group add up to groupSize, so this is a difference of two shares. With
        // a group size of 3, 2.5 weighted right answers above and 1 below give 0.5.
        item.discrimination = a.groupSize > 0 ? (item.upperRight - item.lowerRight) / a.groupSize : nan;
        item.pointBiserial = restCorrelation(right[q], scores);
        if (n > 0)
            itemVariances += item.difficulty * (1 - item.difficulty);
        const int key = optionOf(item.key);
        // Flags are set only for options below a.options and never for the key. Those of the other
        // letters keep their default of false, so itemDataset() can scan all five.
        for (int o = 0; o < a.options; ++o) {
            if (o == key)
                continue;
            item.unusedDistractor[o] = n > 0 && item.chosen[o] == 0;
            // The margin keeps rounding in the fractional weights from turning an equal count into
            // a preference for the distractor.
            item.upperDistractor[o] = key >= 0 && item.upperChosen[o] > item.upperChosen[key] + 1e-9;
        }
        // The limits themselves are not flagged: a difficulty of exactly 0.2 or 0.9 passes. The
        // margin below does the same for a discrimination of 0.2 that rounding has pushed slightly
        // lower.
        item.tooHard = item.difficulty < 0.2;
        item.tooEasy = item.difficulty > 0.9;
        item.weakDiscrimination = !std::isnan(item.discrimination) && item.discrimination < 0.2 - 1e-9;
        item.negativeCorrelation = !std::isnan(item.pointBiserial) && item.pointBiserial < 0;
        a.items << item;
    }
    // Two questions and two sheets, one with both right and one with none, give item variances of
    // 0.25 + 0.25 and a score variance of 1. The reliability is then 2 / 1 * (1 - 0.5) = 1, and
    // the standard error is 0.
    const double variance = a.standardDeviation * a.standardDeviation;
    a.reliability =
        k >= 2 && variance > 1e-12 ? double(k) / double(k - 1) * (1 - itemVariances / variance) : nan;
    // Rounding can lift the reliability a hair above 1, and the lower bound of 0 keeps the square
    // root from returning NaN.
    a.standardError =
        std::isnan(a.reliability) ? nan : a.standardDeviation * std::sqrt(std::max(0.0, 1 - a.reliability));
    return a;
}

// The order is a contract with itemDataset(), which appends its values by position. A new field
// needs a value at the same place in the row.
QStringList itemFields()
{
    return {QStringLiteral("SoruNo"),     QStringLiteral("Anahtar"), QStringLiteral("Dogru"),
            QStringLiteral("Yanlis"),     QStringLiteral("Bos"),     QStringLiteral("Guclik"),
            QStringLiteral("UstOran"),    QStringLiteral("AltOran"), QStringLiteral("Ayirt"),
            QStringLiteral("Korelasyon"), QStringLiteral("SecA"),    QStringLiteral("SecB"),
            QStringLiteral("SecC"),       QStringLiteral("SecD"),    QStringLiteral("SecE"),
            QStringLiteral("IsaretA"),    QStringLiteral("IsaretB"), QStringLiteral("IsaretC"),
            QStringLiteral("IsaretD"),    QStringLiteral("IsaretE"), QStringLiteral("Incele"),
            QStringLiteral("Aciklama")};
}

QStringList summaryFields()
{
    return {QStringLiteral("OgrSay"),   QStringLiteral("SoruSay"),   QStringLiteral("SecenekSay"),
            QStringLiteral("GrupSay"),  QStringLiteral("Ortalama"),  QStringLiteral("StdSapma"),
            QStringLiteral("KR20"),     QStringLiteral("SHS"),       QStringLiteral("OrtGuclik"),
            QStringLiteral("OrtAyirt"), QStringLiteral("InceleSay"), QStringLiteral("Siniflar")};
}

// Builds each row in the order of itemFields(): ten figures, five counts, five flags, then the
// review flag and the notes. The distractor notes do not raise the review flag, since
// needsReview() looks only at difficulty, discrimination and correlation.
report::ReportDataset itemDataset(const Analysis& a)
{
    report::ReportDataset out(QStringLiteral("Madde"), itemFields());
    for (const Item& i : a.items) {
        QStringList notes;
        if (i.tooHard)
            notes << QStringLiteral("çok zor");
        if (i.tooEasy)
            notes << QStringLiteral("çok kolay");
        if (i.weakDiscrimination)
            notes << QStringLiteral("ayırt edicilik düşük");
        if (i.negativeCorrelation)
            notes << QStringLiteral("r negatif");
        QString unused, attracting;
        for (int o = 0; o < optionCount; ++o) {
            if (i.unusedDistractor[o])
                unused += QChar(u'A' + o);
            if (i.upperDistractor[o])
                attracting += QChar(u'A' + o);
        }
        if (!attracting.isEmpty())
            notes << QStringLiteral("%1 üst grubu çekiyor").arg(attracting);
        if (!unused.isEmpty())
            notes << QStringLiteral("%1 seçilmedi").arg(unused);
        const bool groups = a.groupSize > 0;
        QVector<QVariant> row{i.question,
                              QString(i.key),
                              i.right,
                              i.wrong,
                              i.blank,
                              number(i.difficulty),
                              groups ? QVariant(i.upperRight / a.groupSize) : QVariant(),
                              groups ? QVariant(i.lowerRight / a.groupSize) : QVariant(),
                              number(i.discrimination),
                              number(i.pointBiserial)};
        // An option the exam does not offer gets an empty cell, which keeps it apart from an
        // offered option with a count of 0.
        for (int o = 0; o < optionCount; ++o)
            row << (o < a.options ? QVariant(i.chosen[o]) : QVariant());
        // 0 nothing to say, 1 a distractor nobody chose, 2 one the upper group preferred to the key
        for (int o = 0; o < optionCount; ++o)
            row << (i.upperDistractor[o] ? 2 : i.unusedDistractor[o] ? 1 : 0);
        row << (i.needsReview() ? 1 : 0) << notes.join(QStringLiteral("; "));
        out.appendRow(std::move(row));
    }
    return out;
}

report::ReportDataset summaryDataset(const Analysis& a, const QString& classes)
{
    double p = 0, d = 0;
    int review = 0;
    for (const Item& i : a.items) {
        p += i.difficulty;
        // Discrimination is NaN only when there are no groups. Adding 0 keeps the sum usable, and
        // the mean is then left empty below because groupSize is 0.
        d += std::isnan(i.discrimination) ? 0 : i.discrimination;
        review += i.needsReview() ? 1 : 0;
    }
    const auto k = double(a.items.size());
    report::ReportDataset out(QStringLiteral("MaddeOzet"), summaryFields());
    // The values follow the order of summaryFields(). Both means are unweighted averages over the
    // questions, and they stay empty when there are none.
    out.appendRow({a.sheets, int(a.items.size()), a.options, int(a.groupSize), a.mean, a.standardDeviation,
                   number(a.reliability), number(a.standardError), k > 0 ? QVariant(p / k) : QVariant(),
                   k > 0 && a.groupSize > 0 ? QVariant(d / k) : QVariant(), review, classes});
    return out;
}

} // namespace ItemStatistics
