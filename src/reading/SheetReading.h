// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BubbleReader.h"
#include "SheetAnalysis.h"
#include "SheetLayouts.h"

#include <QImage>
#include <QPolygonF>
#include <QString>

#include <functional>
#include <span>
#include <vector>

// Reads the bubbles of an analysed sheet in the order the reading screen needs them: the student
// number first, then, only for a student who exists, the booklet and the answers. readFrame runs
// the whole step for one camera frame.

// How a frame is read. Standard: the sheet rectangle from the density profiles of a deskewed
// frame, and dark-pixel counts against the two thresholds below. Robust: the sheet as a
// quadrilateral from its border lines, straightened by a homography, light evened out, and
// each bubble judged against the paper around it and the other options of its group (the
// thresholds and shifts below are not used).
enum class ReadingMode { Standard, Robust };

// The thresholds and shifts of the reading settings, taken afresh for every frame.
struct ReadingSettings {
    // The settings row keeps them as MinOkuma, Ciftark; the panel calls the shifts "Dikey" and
    // "Yatay Okuma Alanı" (the vertical one moves the columns of bubbles sideways).
    int markThreshold = 10; // a bubble is marked when its dark-pixel count is above this
    int doubleMarkGap = 3;  // two marks closer than this are a double mark
    int columnShift = 0;    // pixels added to every column position (x, to the right), -10..10
    int rowShift = 0;       // pixels added to every row position (y, downwards), -10..10
    ReadingMode mode = ReadingMode::Standard;
    // A page from a scanner, a copier's PDF or a folder, where the sheet may lie turned by any
    // quarter (a landscape form fed portrait, a sheet put in upside down): the turn read cleanly
    // is taken. A camera's frame is read as it is.
    bool anyTurn = false;
};

// round(span x percent / 100) + shift for each percent, rounded with ties to even.
std::vector<int> bubblePositions(int span, std::span<const double> percents, int shift);

// Ten characters from "0123456789", blank or "*".
QString readStudentNumber(BubbleReader& reader, const SheetLayout& layout, const SheetRect& rect,
                          const ReadingSettings& settings);
// One of "A".."D", "*", or empty.
QString readBooklet(BubbleReader& reader, const SheetLayout& layout, const SheetRect& rect,
                    const ReadingSettings& settings);
// 25 characters per answer block from "ABCDE", blank or "*", in question order.
QString readAnswers(BubbleReader& reader, const SheetLayout& layout, const SheetRect& rect,
                    const ReadingSettings& settings);

// Why a frame's reading would not be stored, as far as the frame itself tells; None when it
// would. The sheet-finding troubles (Cut to NoSheet) are told apart only in the robust mode.
enum class Refusal {
    None,
    NoContrast,      // a picture without any spread: no camera picture at all
    Dark,            // too little light to tell paper from print
    Cut,             // the sheet runs out of the picture
    Small,           // the sheet is too far away to read
    Blurred,         // the picture is not sharp (out of focus or moving)
    NoSheet,         // no answer sheet found, for none of the reasons above
    Bent,            // the sheet was found, but its shape could not be followed surely
    DoubtfulNumber,  // a column of the student number was read with doubt
    DoubtfulBooklet, // the booklet mark was read with doubt (refuses only where the exam has
                     // keys for more than one booklet)
};

// "no-contrast", "dark", "cut", "small", "blurred", "no-sheet", "bent", "doubtful-number",
// "doubtful-booklet"; empty for None.
QString refusalCode(Refusal refusal);

struct FrameReading {
    ReadingMode mode = ReadingMode::Standard;
    Refusal refusal = Refusal::None; // the first reason, in the order above
    // Camera failure, form type, the unpainted sheet picture; in the robust mode rect spans the
    // straightened sheet and the profiles and skew are not used.
    SheetAnalysis analysis;
    QPolygonF corners; // robust mode: the sheet's inner corners in the frame
    QPolygonF outline; // robust mode: the border lines' inner edge as followed, in the frame
    int turn = 0;      // degrees clockwise the frame was turned to read it (anyTurn)
    // Robust mode: how well the sheet's shape was followed. bend: the sides' largest distance from
    // straight, as a share of the height; bubblesFound: the share of bubbles found clearly where
    // the shape put them; spread: how far those lie from the smooth field of all (the ninetieth
    // percentile, in bubble radii). A poor fit refuses the reading (Refusal::Bent).
    double bend = 0.0;
    double bubblesFound = 0.0;
    double spread = 0.0;
    // Robust mode: the weakest edge strength of the straightened sheet across four directions
    // over the strongest; low when the sheet moved while the picture was taken.
    double evenSharpness = 1.0;
    QImage display;    // the sheet with the sampling windows painted in; null without a form
    QString number;    // the ten characters as read; empty without a form
    // False when a column of the number is doubtful (a double or faint mark, a blank between
    // digits, marks too close to tell) or no digit was read: such a number is never looked up,
    // so a sheet is never taken for another student's.
    bool numberReadable = false;
    QString studentNumber; // the number normalised, as looked up; empty when not readable
    bool studentFound = false;
    std::vector<int> doubtfulColumns; // number columns 0..9 read with doubt
    bool bookletDoubtful = false;
    std::vector<int> doubtfulQuestions; // questions (from 0) read with doubt
    // The share of the groups read (number columns, and booklet and questions when read) that
    // left no doubt, 0..1; 0 without a form.
    double confidence = 0.0;
    QString booklet;      // read only for a student who was found
    QString answers;      // read only for a student who was found
    qint64 bubblesNs = 0; // reading all bubbles, without the student lookup
    qint64 totalNs = 0;
};

// Answers whether a (normalised) student number belongs to a student of the chosen subject.
using StudentLookup = std::function<bool(const QString& studentNumber)>;

// The reading screen's step for one frame: analysis, number, and for a readable number of a
// known student the booklet and answers.
FrameReading readFrame(const QImage& frame, int contrast, const ReadingSettings& settings,
                       const StudentLookup& studentExists);

// Reads the number, booklet and answers of a frame whatever the number (for tools and
// measurements); studentFound stays false.
FrameReading readWholeFrame(const QImage& frame, int contrast, const ReadingSettings& settings);
