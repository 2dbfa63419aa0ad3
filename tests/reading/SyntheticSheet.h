// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "reading/SheetGeometry.h"

#include <QImage>
#include <QString>

// Draws a camera frame of a printed answer sheet from the layout tables, with the marks a test
// asks for: white paper filling a 640 x 480 frame, the sheet's border lines (a black line between
// two dark grey ones), every bubble outlined in a light red the reader does not see, and each
// mark a filled black disc. The bubbles sit where the reader will look for them once the sheet
// rectangle is found two pixels inside the lines.
struct SyntheticSheet {
    FormType formType = FormType::Form100;
    QString number;        // up to 10 characters: a digit marks that digit, anything else nothing
    QChar booklet;         // 'A'..'D' marks that bubble; 'a'..'c' that one and, lighter, the next (a
                           // doubtful booklet); anything else nothing
    QString answers;       // per question: 'A'..'E' marks that option, '*' marks A and B, else nothing
    double rotation = 0.0; // degrees, clockwise as seen, about the frame's centre
};

// The rectangle the analysis is expected to find on an unrotated frame of this form type.
SheetRect syntheticSheetRect(FormType type);

QImage drawSyntheticSheet(const SyntheticSheet& sheet);
