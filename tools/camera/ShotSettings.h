// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "reading/SheetGeometry.h"

#include <QString>

#include <cstdint>

// What a synthetic camera shot shows and how it was taken: the sheet's contents (the strings a
// perfect reader would return) and the camera and hand parameters drawn for one frame.

enum class Difficulty { Clean, Mild, Realistic, Hard };

inline constexpr Difficulty allDifficulties[] = {Difficulty::Clean, Difficulty::Mild, Difficulty::Realistic,
                                                 Difficulty::Hard};

// "clean", "mild", "realistic", "hard".
QString difficultyName(Difficulty level);
// The level of a name above; false when there is none.
bool difficultyFromName(const QString& name, Difficulty& level);

// The marks a student made, as the reader should return them: number ten characters (a digit
// or a blank column), booklet "A".."D" or empty, answers one character per question of the form
// ("A".."E", a blank, or "*" for two marked options).
struct SheetContent {
    FormType formType = FormType::Form25;
    QString number;
    QString booklet;
    QString answers;
};

// The parameters of one shot, drawn from the seed within the level's ranges.
struct ShotSettings {
    double fill = 0.9;     // the paper's larger extent in the frame, as a share of the frame's
    double rotation = 0.0; // in-plane, degrees, positive turns clockwise as seen
    double tiltX = 0.0;    // perspective tilt about the horizontal axis, degrees
    double tiltY = 0.0;    // about the vertical axis, degrees
    double offsetX = 0.0;  // sheet centre from the frame centre, pixels
    double offsetY = 0.0;
    double background = 150.0; // mean grey of the room behind the sheet, before the light
    int clutter = 0;           // objects in the room behind the sheet
    bool edge = false;         // a dark edge (a desk, a board's frame) across the room
    double exposure = 1.0;     // brightness of the paper at the lit centre, 0..1
    double gradient = 0.0;     // light falling across the frame, share lost at the dark side
    double vignette = 0.0;     // share lost in the corners
    double shadow = 0.0;       // depth of a soft shadow across part of the sheet, 0 for none
    double blur = 0.0;         // defocus, Gaussian sigma in pixels
    double noise = 0.0;        // sensor noise, sigma in 8-bit levels
    int jpegQuality = 95;
    double markDarkness = 0.0; // spread of pencil darkness: 0 all dark, 1 up to faint
    double markOffset = 0.0;   // off-centre fills, as a share of the bubble radius
    double lightMarkShare = 0.0;
    double ghostShare = 0.0; // answered questions with an erased mark left on another option
    bool thumbs = false;     // fingers holding the sheet at its edges
    bool thumbsOverFrame = false;
    // Bent paper; both 0 for a flat sheet. bow: the whole sheet bent like part of a cylinder, as a
    // sheet held by one hand sags, deep enough that the border lines across the bend leave their
    // chords, as the camera sees them, by this share of the sheet's height (negative: bent the
    // other way). curl: one corner curled towards the camera, lifting its border line's end off the
    // line's course by this share of the sheet's height.
    double bow = 0.0;
    bool bowAlongHeight = false; // the bend runs down the sheet (its left and right lines curve)
    double curl = 0.0;
    int curlCorner = 0; // 0 top-left, then clockwise
    // A sheet partly outside the frame: this share of its border frame's extent lies beyond one
    // edge of the frame (0: the whole frame is in view).
    double outside = 0.0;
    int outsideEdge = 0;       // 0 top, 1 right, 2 bottom, 3 left
    double motion = 0.0;       // the sheet moved this many pixels during the exposure
    double motionAngle = 0.0;  // its direction, degrees
};

class ShotRandom;

// Conditions beyond a level's, laid over its settings: the hand-held troubles the benchmarks
// report one by one and together.
enum class Condition { Bow, Curl, Outside, Motion, Combined };

// "bow", "curl", "outside", "motion", "combined".
QString conditionName(Condition condition);
// The condition of a name above; false when there is none.
bool conditionFromName(const QString& name, Condition& condition);

// Lays a condition of the given amount over settings: bow and curl as shares of the sheet's
// height, outside as the share beyond the frame, motion in pixels; combined is a bow of the
// amount with a curled corner, motion blur and a shadow. Directions and sides are drawn from
// random.
void applyCondition(ShotSettings& settings, Condition condition, double amount, ShotRandom& random);

// Draws a shot's settings for a level from a random source (see SyntheticCamera).
ShotSettings drawShotSettings(Difficulty level, ShotRandom& random);

// Random sheet contents for a form at a level (double marks only at the hard level).
SheetContent drawSheetContent(FormType type, Difficulty level, ShotRandom& random);
