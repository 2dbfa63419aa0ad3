// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ShotSettings.h"
#include "ShotRandom.h"

#include <algorithm>

namespace {

// The ranges of one level. A hand-held sheet in a classroom: "realistic" is a teacher holding the
// sheet steadily under ordinary light before a wall or a whiteboard, "hard" a hurried one under a
// window's side light before anything, dark clothes included.
struct LevelRanges {
    // The level tables below fill these fields by position, so a field added, removed or moved
    // here needs the same change in all four. A value left off the end of a table would become
    // zero without an error.
    double fillLow, fillHigh;
    double offset; // how far off centre, as a share of the room the frame leaves
    double backgroundLow, backgroundHigh;
    int clutterLow, clutterHigh;
    double edgeChance;
    // Rotation and tilt hold the largest angle either way, in degrees: 8 allows anything between
    // -8 and 8.
    double rotation;
    double tilt;
    double exposureLow, exposureHigh;
    double gradient;
    double vignette;
    double shadowChance, shadowLow, shadowHigh;
    double blurLow, blurHigh;
    double noiseLow, noiseHigh;
    int jpegLow, jpegHigh;
    double markDarkness;
    double markOffset;
    double lightMarkShare;
    double ghostShare;
    double thumbChance;
    // Applies only to shots that have thumbs, so at the hard level 0.8 * 0.3, about 24% of shots,
    // have them over the frame.
    double thumbOverFrameChance;
};

const LevelRanges& rangesFor(Difficulty level)
{
    static const LevelRanges clean{0.86, 0.9, 0.3, 175.0, 215.0, 0,   0,   0.0, 0.0, 0.0,
                                   0.95, 1.0, 0.0, 0.0,   0.0,   0.0, 0.0, 0.3, 0.3, 1.0,
                                   1.0,  95,  95,  0.0,   0.0,   0.0, 0.0, 0.0, 0.0};
    static const LevelRanges mild{0.8,  0.93, 0.5,  150.0, 215.0, 1,   3,   0.0, 2.0, 1.0,
                                  0.85, 1.0,  0.08, 0.08,  0.0,   0.0, 0.0, 0.4, 0.8, 1.5,
                                  2.5,  85,   92,   0.3,   0.1,   0.0, 0.0, 0.3, 0.0};
    static const LevelRanges realistic{0.72, 0.95, 0.7,  120.0, 220.0, 2,    6,    0.5, 5.0, 3.0,
                                       0.7,  1.0,  0.15, 0.15,  0.0,   0.0,  0.0,  0.5, 1.1, 2.5,
                                       4.0,  70,   88,   0.6,   0.2,   0.03, 0.02, 0.6, 0.0};
    static const LevelRanges hard{0.7,  0.95, 1.0, 50.0, 220.0, 3,    8,    1.0, 8.0, 6.0,
                                  0.45, 1.0,  0.3, 0.25, 0.5,   0.15, 0.4,  0.8, 1.6, 4.0,
                                  7.0,  50,   75,  1.0,  0.3,   0.08, 0.05, 0.8, 0.3};
    switch (level) {
    case Difficulty::Clean:
        return clean;
    case Difficulty::Mild:
        return mild;
    case Difficulty::Realistic:
        return realistic;
    case Difficulty::Hard:
        // Leaves the switch for the return below it, so the function returns a table on every
        // path.
        break;
    }
    return hard;
}

} // namespace

QString difficultyName(Difficulty level)
{
    switch (level) {
    case Difficulty::Clean:
        return QStringLiteral("clean");
    case Difficulty::Mild:
        return QStringLiteral("mild");
    case Difficulty::Realistic:
        return QStringLiteral("realistic");
    case Difficulty::Hard:
        break;
    }
    return QStringLiteral("hard");
}

// Compares against difficultyName, so the spellings live in one place. The match is exact and
// case-sensitive, and level keeps its old value when nothing matches.
bool difficultyFromName(const QString& name, Difficulty& level)
{
    for (Difficulty candidate : allDifficulties) {
        if (difficultyName(candidate) == name) {
            level = candidate;
            return true;
        }
    }
    return false;
}

// Each draw advances the shared generator, so adding, removing or reordering one changes the
// values drawn after it, and a seed then gives a different shot.
ShotSettings drawShotSettings(Difficulty level, ShotRandom& random)
{
    const LevelRanges& r = rangesFor(level);
    ShotSettings s;
    s.fill = random.uniform(r.fillLow, r.fillHigh);
    s.background = random.uniform(r.backgroundLow, r.backgroundHigh);
    // below() excludes its argument, so the + 1 makes the upper end reachable: for realistic, 2 +
    // below(5) gives 2 to 6. Equal ends give below(1), which is 0.
    s.clutter = r.clutterLow + random.below(r.clutterHigh - r.clutterLow + 1);
    s.edge = random.chance(r.edgeChance);
    s.rotation = random.spread(r.rotation);
    s.tiltX = random.spread(r.tilt);
    s.tiltY = random.spread(r.tilt);
    // The offset is limited later, when the sheet's corners are known; here only its direction
    // and share of the free room.
    s.offsetX = random.spread(r.offset);
    // Still a share here, not pixels: shoot multiplies it by the free room, so 0.5 with 40 pixels
    // of room moves the sheet 20. The settings in the returned Shot hold the pixels.
    s.offsetY = random.spread(r.offset);
    s.exposure = random.uniform(r.exposureLow, r.exposureHigh);
    s.gradient = random.uniform(0.0, r.gradient);
    s.vignette = random.uniform(0.0, r.vignette);
    // The depth is drawn only when there is a shadow, so the later draws start one step further on
    // in that case.
    s.shadow = random.chance(r.shadowChance) ? random.uniform(r.shadowLow, r.shadowHigh) : 0.0;
    s.blur = random.uniform(r.blurLow, r.blurHigh);
    s.noise = random.uniform(r.noiseLow, r.noiseHigh);
    s.jpegQuality = r.jpegLow + random.below(r.jpegHigh - r.jpegLow + 1);
    s.markDarkness = r.markDarkness;
    s.markOffset = r.markOffset;
    s.lightMarkShare = r.lightMarkShare;
    s.ghostShare = r.ghostShare;
    s.thumbs = random.chance(r.thumbChance);
    // The short circuit keeps this false without thumbs, and takes no second draw then.
    s.thumbsOverFrame = s.thumbs && random.chance(r.thumbOverFrameChance);
    return s;
}

QString conditionName(Condition condition)
{
    switch (condition) {
    case Condition::Bow:
        return QStringLiteral("bow");
    case Condition::Curl:
        return QStringLiteral("curl");
    case Condition::Outside:
        return QStringLiteral("outside");
    case Condition::Motion:
        return QStringLiteral("motion");
    case Condition::Combined:
        break;
    }
    return QStringLiteral("combined");
}

// Searches its own list of conditions, so a new one must be added there as well as to
// conditionName. On failure condition is left as it was.
bool conditionFromName(const QString& name, Condition& condition)
{
    for (Condition candidate :
         {Condition::Bow, Condition::Curl, Condition::Outside, Condition::Motion, Condition::Combined}) {
        if (conditionName(candidate) == name) {
            condition = candidate;
            return true;
        }
    }
    return false;
}

// Changes only the fields of the chosen condition and leaves the rest as the level drew them. The
// amount is used as given, with no range check.
void applyCondition(ShotSettings& s, Condition condition, double amount, ShotRandom& random)
{
    // Bends either way with equal chance, and down the sheet in about 30% of cases.
    const auto bow = [&](double share) {
        s.bow = random.chance(0.5) ? share : -share;
        s.bowAlongHeight = random.chance(0.3);
    };
    switch (condition) {
    case Condition::Bow:
        bow(amount);
        break;
    case Condition::Curl:
        s.curl = amount;
        // 0 to 3, the corner order BentPaper uses, clockwise from top-left.
        s.curlCorner = random.below(4);
        break;
    case Condition::Outside:
        s.outside = amount;
        s.outsideEdge = random.below(4);
        break;
    case Condition::Motion:
        s.motion = amount;
        // Half a turn covers every line the motion can follow, since opposite directions share one
        // line.
        s.motionAngle = random.uniform(0.0, 180.0);
        break;
    case Condition::Combined:
        // Only the bow follows the amount; curl, motion and shadow come from the fixed ranges
        // below.
        bow(amount);
        s.curl = random.uniform(0.01, 0.03);
        s.curlCorner = random.below(4);
        s.motion = random.uniform(2.0, 5.0);
        s.motionAngle = random.uniform(0.0, 180.0);
        // Keeps the deeper shadow: a level's 0.4 survives a draw of 0.2, while a shot without one
        // gets the drawn depth.
        s.shadow = std::max(s.shadow, random.uniform(0.15, 0.35));
        break;
    }
}

SheetContent drawSheetContent(FormType type, Difficulty level, ShotRandom& random)
{
    SheetContent content;
    content.formType = type;
    // Student numbers of three to ten digits, written right-aligned; short ones either leave the
    // leading columns empty or fill them with zeros.
    const int digits = 3 + random.below(8);
    // Drawn even when all ten digits are used and there is nothing to fill, so the count of draws
    // does not depend on the length.
    const bool zeros = random.chance(0.5);
    // Gives ten characters whatever the length: with 4 digits, columns 0 to 5 are filled and 6 to
    // 9 get random digits, which may themselves be zero.
    for (int column = 0; column < 10; ++column) {
        if (column < 10 - digits)
            content.number += zeros ? QLatin1Char('0') : QLatin1Char(' ');
        else
            content.number += QChar(u'0' + random.below(10));
    }
    content.booklet = random.chance(0.05) ? QString() : QString(QChar(u'A' + random.below(4)));
    // A share of zero still costs a draw for each question that is not blank, but never succeeds.
    // At the hard level the blank test comes first, so about 0.92 * 0.02, or 1.8% of questions,
    // get two marks.
    const double doubleShare = level == Difficulty::Hard ? 0.02 : 0.0;
    for (int q = 0; q < questionCount(type); ++q) {
        if (random.chance(0.08))
            content.answers += QLatin1Char(' ');
        else if (random.chance(doubleShare))
            content.answers += QLatin1Char('*');
        else
            content.answers += QChar(u'A' + random.below(5));
    }
    return content;
}
