// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Scoring.h"
#include "Rounding.h"

#include <algorithm>
#include <limits>

namespace {

// Blanks and control characters, the characters a trim removes.
bool isTrimmed(QChar c)
{
    // The cut at 0x20 leaves wider blanks such as U+00A0 in place; inside a number they then make
    // it read as "0".
    return c.unicode() <= 0x20;
}

// The result is a view into the caller's characters, not a copy, so the string behind it must
// outlive it. Text made only of trimmed characters gives an empty view.
QStringView trimmedView(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isTrimmed(text[first]))
        ++first;
    while (last > first && isTrimmed(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

bool isBlankKey(const QString& key)
{
    return trimmedView(key).isEmpty();
}

// Answer letters are Latin A-E, so case is folded in ASCII only: the Turkish dotted and dotless i
// must never enter a comparison.
QChar asciiUpper(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c;
}
QChar asciiLower(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + 32) : c;
}
bool sameIgnoringCase(QChar a, QChar b)
{
    return asciiUpper(a) == asciiUpper(b);
}

// Compares only the length both strings share: a surplus on either side neither adds nor costs,
// and an empty key scores 0.
int agreement(const QString& answers, const QString& key)
{
    const qsizetype n = std::min(answers.size(), key.size());
    int score = 0;
    for (qsizetype i = 0; i < n; ++i)
        score += sameIgnoringCase(answers[i], key[i]);
    return score;
}

} // namespace

QString normaliseStudentNumber(const QString& raw)
{
    const QStringView text = trimmedView(raw);
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // Reached with nothing left for empty input and for a lone sign.
    if (i == text.size())
        return QStringLiteral("0");
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QStringLiteral("0");
        value = value * 10 + (c.unicode() - '0');
        // The limit here is one above the 32-bit maximum because 2147483648 is still valid if a
        // minus preceded it. Testing after each digit also keeps a long run of digits from
        // overflowing the 64-bit value.
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            return QStringLiteral("0");
    }
    if (negative)
        value = -value;
    // Only an unsigned or plus-signed 2147483648 is still too large at this point.
    if (value > std::numeric_limits<qint32>::max())
        return QStringLiteral("0");
    return QString::number(value);
}

QString guessBooklet(const QString& answers, const QString& keyA, const QString& keyB,
                     const QString& keyC, const QString& keyD)
{
    const QString* keys[] = {&keyA, &keyB, &keyC, &keyD};
    int best = 0;
    int bestScore = agreement(answers, keyA);
    for (int k = 1; k < 4; ++k) {
        const int score = agreement(answers, *keys[k]);
        // Strictly greater, so an equal score keeps the earlier booklet; if no key agrees
        // anywhere, the answer is A.
        if (score > bestScore) {
            best = k;
            bestScore = score;
        }
    }
    return QString(QChar(u'A' + best));
}

QString settleBooklet(const QString& booklet, const QString& answers, const ExamDefinition& exam)
{
    QString kt = booklet;
    // Only A-D name a key; anything else was not read as a booklet and is guessed like a blank.
    if (kt != u"A" && kt != u"B" && kt != u"C" && kt != u"D")
        kt = guessBooklet(answers, exam.keyA, exam.keyB, exam.keyC, exam.keyD);
    // These fallbacks apply to a guessed booklet too: a key of blanks can win the guess against
    // blank answers. Key A itself is not tested, so A may be returned with an empty key.
    if (kt == u"B" && isBlankKey(exam.keyB))
        kt = QStringLiteral("A");
    if (kt == u"C" && isBlankKey(exam.keyC))
        kt = QStringLiteral("A");
    if (kt == u"D" && isBlankKey(exam.keyD))
        kt = QStringLiteral("A");
    return kt;
}

ScoredSheet scoreSheet(const QString& number, const QString& booklet, const QString& answers,
                       const ExamDefinition& exam)
{
    ScoredSheet s;
    s.studentNumber = normaliseStudentNumber(number);
    s.bookletType = settleBooklet(booklet, answers, exam);
    const QString& key = s.bookletType == u"B"   ? exam.keyB
                         : s.bookletType == u"C" ? exam.keyC
                         : s.bookletType == u"D" ? exam.keyD
                                        : exam.keyA;
    s.key = key;
    s.questionCount = int(key.size());
    s.answers = answers;
    s.marks.reserve(key.size());

    // The key sets the length: answers beyond it stay as read and get no mark, and missing answers
    // count as blank.
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QChar k = key[i];
        const bool answered = i < s.answers.size();
        const QChar a = answered ? s.answers[i] : QChar();
        if (answered && sameIgnoringCase(a, k)) {
            ++s.correct;
            s.answers[i] = asciiUpper(a);
            s.marks += QLatin1Char('D');
        } else if (k == QLatin1Char('*')) {
            // The question leaves the divisor used for points and percentage, and the answer keeps
            // the case it was read in.
            --s.questionCount;
            s.marks += QLatin1Char('*');
        } else if (answered && a != QLatin1Char(' ')) {
            // A "*" answer lands here as well and stays "*", since only letters change case.
            ++s.wrong;
            s.answers[i] = asciiLower(a);
            s.marks += QLatin1Char('Y');
        } else {
            s.marks += QLatin1Char('B');
        }
    }

    // Each value comes from a single division of exact operands where it can, so that the double
    // rounded to cents is the nearest one to the true quotient.
    s.net =
        exam.wrongsPerCorrect < 1 ? double(s.correct) : Rounding::toCentsHalfAway(double(qint64(s.correct) * exam.wrongsPerCorrect - s.wrong) / exam.wrongsPerCorrect);
    // With no counted question there is nothing to divide by, and points and percentage keep their
    // initial 0.
    if (s.questionCount >= 1) {
        // Example: 10 correct and 3 wrong at 4 wrongs per correct give a net of (40 - 3) / 4 =
        // 9.25, so 925 here. Over 20 questions and 100 points, both results are 46.25. More
        // penalty than correct answers makes all three negative.
        const double netCents = std::round(s.net * 100.0); // the net carries exactly two decimals
        s.points = Rounding::toCentsHalfAway(netCents * exam.maxPoints / (100.0 * s.questionCount));
        s.percentage = Rounding::toCentsHalfAway(netCents / s.questionCount);
    }
    return s;
}

GradeBand gradeBandFor(double percentage)
{
    // NaN fails every comparison below and would otherwise fall through to Excellent.
    if (std::isnan(percentage))
        return GradeBand::None;
    // Rounding comes before the limits, so 25.5 becomes 26 and is Average, while 50.5 becomes 50
    // and is Average too.
    const double b = Rounding::halfEven(percentage);
    if (b < 0 || b > 100)
        return GradeBand::None;
    if (b <= 25)
        return GradeBand::Poor;
    if (b <= 50)
        return GradeBand::Average;
    if (b <= 75)
        return GradeBand::Good;
    return GradeBand::Excellent;
}

QString gradeSoundFile(GradeBand band)
{
    // Without a default label, a compiler that warns about unhandled enumerators can point here
    // when a band is added.
    switch (band) {
    case GradeBand::Poor:
    case GradeBand::Average:
        return QStringLiteral("kotu.wav");
    case GradeBand::Good:
    case GradeBand::Excellent:
        return QStringLiteral("iyi.wav");
    case GradeBand::None:
        break;
    }
    return QString();
}
