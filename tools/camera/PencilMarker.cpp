// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PencilMarker.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

// Fills in an answer sheet as a pencil would. markSheet turns the characters of the content into
// bubble positions, mark picks a grey, a size and an offset for each, and scribble draws the
// strokes; ghost adds the trace of an erased answer. All of them draw from one random source, so
// adding or moving a draw changes the marks after it. Positions are in page coordinates, so the
// painter's transform must be set beforehand.
PencilMarker::PencilMarker(QPainter& painter, const SheetDrawing::SheetPage& page, const ShotSettings& shot,
                           ShotRandom& random)
    : m_painter(painter)
    , m_page(page)
    , m_shot(shot)
    , m_random(random)
{
}

void PencilMarker::markSheet(const SheetContent& content)
{
    using namespace SheetDrawing;
    // Columns past the end of the number, and characters that are not digits, leave their column
    // blank.
    for (int column = 0; column < 10 && column < content.number.size(); ++column) {
        const QChar c = content.number[column];
        if (c.isDigit())
            mark(numberBubble(m_page, column, c.digitValue()));
    }
    if (!content.booklet.isEmpty() && content.booklet[0] >= QLatin1Char('A') &&
        content.booklet[0] <= QLatin1Char('D'))
        mark(bookletBubble(m_page, content.booklet[0].unicode() - u'A'));

    const int questions = int(m_page.layout->answerBlocks.size()) * SheetLayouts::blockQuestions;
    for (int q = 0; q < questions && q < content.answers.size(); ++q) {
        const QChar a = content.answers[q];
        int chosen = -1;
        if (a >= QLatin1Char('A') && a <= QLatin1Char('E')) {
            chosen = a.unicode() - u'A';
            mark(answerBubble(m_page, q, chosen));
        } else if (a == QLatin1Char('*')) {
            chosen = m_random.below(5);
            // With below(4) in 0 to 3 the step is 1 to 4 places, which modulo 5 cannot return to
            // chosen: from 3, a draw of 2 gives 6 % 5 = 1.
            const int other = (chosen + 1 + m_random.below(4)) % 5;
            mark(answerBubble(m_page, q, chosen));
            mark(answerBubble(m_page, q, other));
        }
        // A question left blank gets no ghost and uses up no random draw here.
        if (chosen >= 0 && m_random.chance(m_shot.ghostShare))
            ghost(answerBubble(m_page, q, (chosen + 1 + m_random.below(4)) % 5));
    }
}

void PencilMarker::mark(const QPointF& centre)
{
    const double r = m_page.bubbleRadius;
    // For an ordinary mark, a higher markDarkness allows paler greys: 0 gives 35 every time, 1
    // anything up to 120.
    const bool light = m_random.chance(m_shot.lightMarkShare);
    // Graphite from a soft pencil pressed hard (grey ~35) to a hard one pressed lightly (~120);
    // a light mark is a clear but faint fill that a teacher would still count.
    const int grey = light ? int(m_random.uniform(120.0, 165.0))
                           : int(35.0 + m_random.uniform(0.0, 85.0) * m_shot.markDarkness);
    // The mark loses up to a quarter of its radius, or at most a twentieth when markDarkness is 0.
    const double size = 1.0 - m_random.uniform(0.0, 0.25) * (m_shot.markDarkness > 0 ? 1.0 : 0.2);
    const double angle = m_random.uniform(0.0, 2.0 * std::numbers::pi);
    const double shift = m_random.uniform(0.0, m_shot.markOffset) * r;
    const QPointF at = centre + QPointF(std::cos(angle) * shift, std::sin(angle) * shift);
    scribble(at, r * size, grey, light ? 0.8 : 0.92);
}

void PencilMarker::ghost(const QPointF& centre)
{
    // What an eraser leaves: a pale smear a little larger than the bubble.
    const double r = m_page.bubbleRadius * m_random.uniform(0.9, 1.15);
    const int grey = int(m_random.uniform(185.0, 215.0));
    m_painter.setPen(Qt::NoPen);
    // The partly transparent brush lets the print underneath show through.
    m_painter.setBrush(QColor(grey, grey, grey + 6, 150));
    m_painter.drawEllipse(centre, r, r * m_random.uniform(0.8, 1.0));
}

void PencilMarker::scribble(const QPointF& centre, double radius, int grey, double alpha)
{
    const QColor graphite(grey, grey, std::min(255, grey + 8), int(alpha * 255));
    // A base fill slightly smaller than the mark and then strokes back and forth across it, which
    // leave the rim uneven and the inside grainy.
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(QColor(grey, grey, std::min(255, grey + 8), int(alpha * 200)));
    m_painter.drawEllipse(centre, radius * 0.85, radius * 0.85);

    QPainterPath strokes;
    const double slant = m_random.spread(0.5);
    const int passes = 7 + m_random.below(4);
    for (int i = 0; i <= passes; ++i) {
        const double t = -1.0 + 2.0 * i / passes; // across the disc, top to bottom
        // Half the disc's width at this height: at t = 0.6 it is 0.8 of the radius, before the
        // random factor makes the rim uneven. The max keeps rounding at the ends from giving sqrt
        // a negative value.
        const double half = radius * std::sqrt(std::max(0.0, 1.0 - t * t)) * m_random.uniform(0.85, 1.1);
        const double y = t * radius * 0.95;
        const QPointF a = centre + QPointF(-half + slant * y * 0.3, y + m_random.spread(0.15));
        const QPointF b = centre + QPointF(half + slant * y * 0.3, y + m_random.spread(0.15));
        if (i == 0)
            strokes.moveTo(i % 2 ? b : a);
        // Odd passes run from left to right and even ones back, so each starts on the side where
        // the last one ended and the pencil never jumps across.
        strokes.lineTo(i % 2 ? a : b);
        strokes.lineTo(i % 2 ? b : a);
    }
    // The base fill's brush is still set and would otherwise fill the path's interior.
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(QPen(graphite, radius * 0.42, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_painter.drawPath(strokes);
}
