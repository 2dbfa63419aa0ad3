// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StepDisplay.h"

#include "ReadingTexts.h"

// Maps one scanning step's outcome to what the window shows, starting from the defaults and
// returning as soon as the remaining fields should keep them. A failed camera leaves even the lamp
// unchanged, and a missing sheet sets only the red lamp. Outcomes with an open question return
// from the switch with their own name line; the rest leave it and share the student's lines and
// photo.
StepDisplay StepDisplay::of(const ScanningSession::Step& step)
{
    using O = ScanningSession::StepOutcome;
    StepDisplay shown;
    if (step.outcome == O::CameraFailed)
        return shown;
    shown.lamp = step.outcome == O::NoSheet ? Lamp::Red : Lamp::Green;
    if (step.outcome == O::NoSheet)
        return shown;
    shown.showsSheet = true;
    shown.showsStudent = true;
    switch (step.outcome) {
    case O::ShapeUnsure:
        shown.beeps = true;
        shown.nameLine = ReadingTexts::shapeUnsure();
        return shown;
    case O::NumberUnreadable:
        shown.showsDuration = true;
        shown.beeps = true;
        shown.nameLine = ReadingTexts::numberUnreadable();
        shown.numberLine = numberWithDoubts(step.reading.number, step.reading.doubtfulColumns);
        return shown;
    case O::BookletUnreadable:
        shown.showsDuration = true;
        shown.beeps = true;
        shown.nameLine = ReadingTexts::bookletUnreadable();
        shown.numberLine = step.studentNumber;
        return shown;
    case O::StudentNotFound:
        shown.showsDuration = true;
        shown.beeps = true;
        shown.nameLine = ReadingTexts::studentNotFound(step.studentNumber);
        shown.numberLine = step.studentNumber;
        return shown;
    case O::AwaitingAgreement:
        shown.showsDuration = true;
        shown.nameLine = step.studentName + QLatin1Char(' ') + ReadingTexts::awaitingAgreement();
        shown.numberLine = step.studentNumber;
        return shown;
    case O::Stored:
    case O::StoreFailed:
    case O::ServerLost:
    case O::CameraFailed:
    case O::NoSheet:
        break;
    }
    shown.showsDuration = true;
    shown.nameLine = step.studentName;
    shown.numberLine = step.studentNumber;
    shown.showsPhoto = true;
    // StoreFailed and ServerLost reach this point too: they show the student but no grade field.
    shown.stored = step.outcome == O::Stored;
    if (shown.stored)
        shown.gradeField = gradeFieldOf(step.band);
    return shown;
}

// Marks before trimming, because the columns count from the untrimmed start: " 1234" with column 2
// gives "1?34", while trimming first would hit the 3. A doubtful blank at either end becomes "?"
// and so survives the trim. Columns outside the number are skipped.
QString StepDisplay::numberWithDoubts(const QString& number, const std::vector<int>& doubtfulColumns)
{
    QString marked = number;
    for (int column : doubtfulColumns) {
        if (column >= 0 && column < marked.size())
            marked[column] = QLatin1Char('?');
    }
    return marked.trimmed();
}

// The names are string literals, so the pointer stays valid and needs no freeing.
const char16_t* StepDisplay::gradeFieldOf(GradeBand band)
{
    switch (band) {
    case GradeBand::Poor:
        return u"kotu";
    case GradeBand::Average:
        return u"orta";
    case GradeBand::Good:
        return u"iyi";
    case GradeBand::Excellent:
        return u"pekiyi";
    case GradeBand::None:
        break;
    }
    return nullptr;
}
