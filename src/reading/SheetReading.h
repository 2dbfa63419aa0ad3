#pragma once

#include "reading/BubbleReader.h"
#include "reading/SheetAnalysis.h"
#include "reading/SheetLayouts.h"

#include <QImage>
#include <QString>

#include <functional>
#include <span>
#include <vector>

// Reads the bubbles of an analysed sheet in the order the reading screen needs them: the student
// number first, then, only for a student who exists, the booklet and the answers. readFrame runs
// the whole step for one camera frame.

// The thresholds and shifts of the reading settings, taken afresh for every frame.
struct ReadingSettings {
    int MinOkuma = 10; // a bubble is marked when its dark-pixel count is above this
    int Ciftark = 3;   // two marks closer than this are a double mark
    int DKaydir = 0;   // pixels added to every column position, -10..10
    int YKaydir = 0;   // pixels added to every row position, -10..10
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

struct FrameReading {
    SheetAnalysis analysis; // camera failure, form type, rectangle, the unpainted sheet picture
    QImage display;         // the sheet with the sampling windows painted in; null without a form
    QString number;         // the ten characters as read; empty without a form
    QString studentNumber;  // the number normalised, as looked up
    bool studentFound = false;
    QString booklet;      // read only for a student who was found
    QString answers;      // read only for a student who was found
    qint64 bubblesNs = 0; // reading all bubbles, without the student lookup
    qint64 totalNs = 0;
};

// Answers whether a (normalised) student number belongs to a student of the chosen subject.
using StudentLookup = std::function<bool(const QString& studentNumber)>;

FrameReading readFrame(const QImage& frame, int contrast, const ReadingSettings& settings,
                       const StudentLookup& studentExists);
