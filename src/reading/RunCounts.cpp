// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RunCounts.h"

#include "ReadingTexts.h"

// Sorts each step of a reading run into a counter by its outcome and turns the totals into the
// closing text. The counters only grow, so a new run needs a fresh object.
void RunCounts::count(const ScanningSession::Step& step)
{
    using O = ScanningSession::StepOutcome;
    ++m_pictures;
    switch (step.outcome) {
    case O::NoSheet:
        ++m_noSheet;
        break;
    case O::ShapeUnsure:
        ++m_shapeUnsure;
        break;
    case O::NumberUnreadable:
        ++m_unreadable;
        break;
    case O::BookletUnreadable:
        ++m_bookletUnreadable;
        break;
    case O::StudentNotFound:
        ++m_notFound;
        break;
    case O::Stored:
        ++m_stored;
        break;
    // These show in the picture total alone, so the other counters can add up to less than
    // m_pictures.
    case O::CameraFailed:
    case O::AwaitingAgreement:
    case O::StoreFailed:
    case O::ServerLost:
        break;
    }
}

QString RunCounts::summary(const QString& sourceProblem) const
{
    QStringList problems = m_problems;
    if (!sourceProblem.isEmpty() && !problems.contains(sourceProblem))
        problems << sourceProblem;
    return ReadingTexts::folderSummary(m_pictures, m_stored, m_notFound, m_unreadable, m_noSheet,
                                       m_bookletUnreadable, m_shapeUnsure) +
           ReadingTexts::problemList(problems);
}
