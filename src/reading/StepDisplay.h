// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ScanningSession.h"

#include <QString>

#include <vector>

// What one scanning step's outcome means for the reading window: whether the lamp lights green or
// red, whether the sheet and the step's time are shown, whether the teacher hears a beep, which
// name and number lines are shown, and for a stored sheet the score, the grade's picture and the
// band's sound. The window applies it to its parts.
struct StepDisplay {
    enum class Lamp { Unchanged, Red, Green };

    Lamp lamp = Lamp::Unchanged;
    bool showsSheet = false;    // the read sheet with its sampling windows
    bool showsDuration = false; // the step's time in the window's title
    bool beeps = false;
    bool showsStudent = false;
    QString nameLine; // the student's name, or why nothing was looked up
    QString numberLine;
    bool showsPhoto = false;
    bool stored = false; // the score, the grade's picture, the sound and the counter follow
    // The settings field holding the band's picture, or null when the band has none.
    const char16_t* gradeField = nullptr;

    static StepDisplay of(const ScanningSession::Step& step);
    // The number as read, with a "?" in each doubtful column, without the blanks around it.
    static QString numberWithDoubts(const QString& number, const std::vector<int>& doubtfulColumns);
    static const char16_t* gradeFieldOf(GradeBand band);
};
