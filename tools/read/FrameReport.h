// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "reading/Scoring.h"
#include "reading/SheetReading.h"

#include <QString>

#include <optional>

// What velmora-read says about one picture: the form type, the three strings as read and, when a
// key was given, the scored sheet; as a line of text for people or a JSON object for scripts.
struct FrameReport {
    QString file;
    bool loaded = false;       // the picture could be opened
    bool cameraFailed = false; // a picture without any spread in a colour channel
    int form = 0;              // 25, 50, 100, or 0 when no form type was recognised
    QString number;            // the ten characters as read, blanks kept
    QString booklet;
    QString answers;
    ReadingMode mode = ReadingMode::Standard;
    double confidence = 0.0;            // share of groups read without doubt
    bool numberReadable = false;        // false: the number would not be looked up
    std::vector<int> doubtfulColumns;   // number columns 0..9
    std::vector<int> doubtfulQuestions; // questions from 1, as printed
    bool bookletDoubtful = false;
    QPolygonF corners; // robust mode: the sheet's inner corners in the frame
    Refusal refusal = Refusal::None;
    double bend = 0.0; // robust mode: how well the sheet's shape was followed (see FrameReading)
    double bubblesFound = 0.0;
    double spread = 0.0;
    std::optional<ScoredSheet> score;

    // Why the program would store nothing from this picture, empty when it would: "unreadable-file",
    // or the reading's refusal (refusalCode: "no-contrast", "dark", "cut", "small", "blurred",
    // "no-sheet", "bent", "doubtful-number", or "doubtful-booklet", which refuses the sheet on an
    // exam with a key for more than one booklet).
    QString reason() const;
};

// Reads a picture file; exam, when given, scores it.
FrameReport readPictureFile(const QString& file, const ReadingSettings& settings,
                            const std::optional<ExamDefinition>& exam);

// One JSON object on one line: file, form (number or null), number, booklet, answers, and score
// (KT, Cevap, Kontrol, SS, D, Y, N, Puan, Yuzde) when scored; error for a picture not read; mode
// ("standard" or "robust"), confidence (0..1), numberReadable, doubtfulColumns (1..10),
// doubtfulQuestions (from 1), bookletDoubtful, reason (see FrameReport::reason; null when none),
// and in the robust mode with a form, shape (bend, bubblesFound, spread).
QString reportJson(const FrameReport& report);

// A few lines of text for a person.
QString reportText(const FrameReport& report);
