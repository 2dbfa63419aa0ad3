// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SheetReading.h"
#include "PaperBubbleReader.h"
#include "Rounding.h"
#include "Scoring.h"
#include "StraightSheet.h"

#include <QElapsedTimer>
#include <QTransform>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <numbers>
#include <tuple>

QString refusalCode(Refusal refusal)
{
    switch (refusal) {
    case Refusal::None:
        break;
    case Refusal::NoContrast:
        return QStringLiteral("no-contrast");
    case Refusal::Dark:
        return QStringLiteral("dark");
    case Refusal::Cut:
        return QStringLiteral("cut");
    case Refusal::Small:
        return QStringLiteral("small");
    case Refusal::Blurred:
        return QStringLiteral("blurred");
    case Refusal::NoSheet:
        return QStringLiteral("no-sheet");
    case Refusal::Bent:
        return QStringLiteral("bent");
    case Refusal::DoubtfulNumber:
        return QStringLiteral("doubtful-number");
    case Refusal::DoubtfulBooklet:
        return QStringLiteral("doubtful-booklet");
    }
    return QString();
}

std::vector<int> bubblePositions(int span, std::span<const double> percents, int shift)
{
    std::vector<int> positions;
    positions.reserve(percents.size());
    for (double p : percents)
        positions.push_back(Rounding::halfEvenToInt(span * p / 100.0) + shift);
    return positions;
}

QString readStudentNumber(BubbleReader& reader, const SheetLayout& layout, const SheetRect& rect,
                          const ReadingSettings& settings)
{
    const auto columns = bubblePositions(rect.spanX(), layout.numberColumns, settings.columnShift);
    const auto rows =
        bubblePositions(rect.spanY(), layout.rows.first<SheetLayouts::digitRows>(), settings.rowShift);
    return reader.ReadColumns(columns, rows, u"0123456789", settings.markThreshold, settings.doubleMarkGap,
                              int(columns.size()));
}

QString readBooklet(BubbleReader& reader, const SheetLayout& layout, const SheetRect& rect,
                    const ReadingSettings& settings)
{
    const auto columns = bubblePositions(rect.spanX(), layout.bookletColumns, settings.columnShift);
    const auto rows =
        bubblePositions(rect.spanY(), layout.rows.subspan<SheetLayouts::bookletRow, 1>(), settings.rowShift);
    return reader.ReadRows(columns, rows, u"ABCD", settings.markThreshold, settings.doubleMarkGap, 1).trimmed();
}

QString readAnswers(BubbleReader& reader, const SheetLayout& layout, const SheetRect& rect,
                    const ReadingSettings& settings)
{
    const auto rows = bubblePositions(rect.spanY(), layout.rows, settings.rowShift);
    QString answers;
    for (const auto& block : layout.answerBlocks) {
        const auto columns = bubblePositions(rect.spanX(), block, settings.columnShift);
        answers += reader.ReadRows(columns, rows, u"ABCDE", settings.markThreshold, settings.doubleMarkGap,
                                   SheetLayouts::blockQuestions);
    }
    return answers;
}

namespace {

constexpr double maxSpread = 0.8;   // bubble radii: beyond every right read measured
constexpr double checkedBend = 0.01; // a sheet bent more than this must show its bubbles
constexpr double minFound = 0.5;
// Still sheets measured 0.86 and more, sheets that moved by 8 pixels 0.53 to 0.73.
constexpr double minEvenSharpness = 0.75;

// The groups of one sheet as either reader gives them, before they become strings.
struct SheetGroups {
    std::vector<GroupRead> number;
    std::vector<GroupRead> booklet;
    std::vector<GroupRead> answers;
};

// The two readers behind one interface: each reads the three parts of a sheet into groups.
class GroupSource {
public:
    virtual ~GroupSource() = default;
    virtual std::vector<GroupRead> number() = 0;
    virtual std::vector<GroupRead> booklet() = 0;
    virtual std::vector<GroupRead> answers() = 0;
};

std::vector<GroupRead> toGroups(const QString& values, const std::vector<bool>& doubtful)
{
    std::vector<GroupRead> groups;
    for (qsizetype i = 0; i < values.size(); ++i)
        groups.push_back({values[i], size_t(i) < doubtful.size() && doubtful[size_t(i)]});
    return groups;
}

class CountingSource : public GroupSource {
public:
    CountingSource(BubbleReader& reader, const SheetLayout& layout, const SheetRect& rect,
                   const ReadingSettings& settings)
        : m_reader(reader)
        , m_layout(layout)
        , m_rect(rect)
        , m_settings(settings)
    {
    }
    std::vector<GroupRead> number() override
    {
        const auto columns = bubblePositions(m_rect.spanX(), m_layout.numberColumns, m_settings.columnShift);
        const auto rows = bubblePositions(m_rect.spanY(), m_layout.rows.first<SheetLayouts::digitRows>(),
                                          m_settings.rowShift);
        std::vector<GroupRead> groups;
        std::vector<int> counts(rows.size());
        for (int column : columns) {
            for (size_t k = 0; k < rows.size(); ++k)
                counts[k] = m_reader.countDarkPixels(column, rows[k]);
            groups.push_back(judgeCounts(counts, u"0123456789", m_settings.markThreshold, m_settings.doubleMarkGap));
        }
        // On a sheet held far from the camera the windows of neighbouring columns overlap, and a
        // window can catch the edge of its neighbour's mark. A mark that lies in the window
        // counts less when the window moves off it either way; one that counts clearly more a
        // few pixels aside is not this column's.
        constexpr int aside = 3;
        for (size_t j = 0; j < groups.size(); ++j) {
            const int digit = groups[j].value.digitValue();
            if (digit < 0)
                continue;
            const int here = int(groups[j].strength);
            const int y = rows[size_t(digit)];
            const int moved = std::max(m_reader.darkPixelsAt(columns[j] - aside, y),
                                       m_reader.darkPixelsAt(columns[j] + aside, y));
            if (moved * 4 > here * 5)
                groups[j].doubtful = true;
        }
        return groups;
    }
    std::vector<GroupRead> booklet() override
    {
        const auto columns = bubblePositions(m_rect.spanX(), m_layout.bookletColumns, m_settings.columnShift);
        const auto rows = bubblePositions(
            m_rect.spanY(), m_layout.rows.subspan<SheetLayouts::bookletRow, 1>(), m_settings.rowShift);
        std::vector<bool> doubtful;
        const QString read =
            m_reader.ReadRows(columns, rows, u"ABCD", m_settings.markThreshold, m_settings.doubleMarkGap, 1, &doubtful);
        return toGroups(read, doubtful);
    }
    std::vector<GroupRead> answers() override
    {
        const auto rows = bubblePositions(m_rect.spanY(), m_layout.rows, m_settings.rowShift);
        std::vector<GroupRead> groups;
        for (const auto& block : m_layout.answerBlocks) {
            const auto columns = bubblePositions(m_rect.spanX(), block, m_settings.columnShift);
            std::vector<bool> doubtful;
            const QString read =
                m_reader.ReadRows(columns, rows, u"ABCDE", m_settings.markThreshold, m_settings.doubleMarkGap,
                                  SheetLayouts::blockQuestions, &doubtful);
            const auto part = toGroups(read, doubtful);
            groups.insert(groups.end(), part.begin(), part.end());
        }
        return groups;
    }

private:
    BubbleReader& m_reader;
    const SheetLayout& m_layout;
    const SheetRect& m_rect;
    const ReadingSettings& m_settings;
};

class PaperSource : public GroupSource {
public:
    PaperSource(PaperBubbleReader& reader, const SheetLayout& layout)
        : m_reader(reader)
        , m_layout(layout)
    {
    }
    std::vector<GroupRead> number() override
    {
        return m_reader.readColumns(m_layout.numberColumns, m_layout.rows.first<SheetLayouts::digitRows>(),
                                    u"0123456789");
    }
    std::vector<GroupRead> booklet() override
    {
        return m_reader.readRows(m_layout.bookletColumns,
                                 m_layout.rows.subspan<SheetLayouts::bookletRow, 1>(), u"ABCD");
    }
    std::vector<GroupRead> answers() override
    {
        std::vector<GroupRead> groups;
        for (const auto& block : m_layout.answerBlocks) {
            const auto part = m_reader.readRows(block, m_layout.rows, u"ABCDE");
            groups.insert(groups.end(), part.begin(), part.end());
        }
        return groups;
    }

private:
    PaperBubbleReader& m_reader;
    const SheetLayout& m_layout;
};

QString valuesOf(const std::vector<GroupRead>& groups)
{
    QString text;
    for (const GroupRead& g : groups)
        text += g.value;
    return text;
}

// A blank column between two digits leaves the number in doubt; so do blanks on both sides of the
// digits, a number without digits,
// and a digit much lighter than the others of the same number (a window that caught the edge of
// a neighbour's mark, or a half-erased one).
void judgeNumber(const std::vector<GroupRead>& columns, FrameReading& result)
{
    std::vector<double> strengths;
    for (const GroupRead& c : columns)
        if (c.value.isDigit())
            strengths.push_back(c.strength);
    double typical = 0.0;
    if (!strengths.empty()) {
        std::nth_element(strengths.begin(), strengths.begin() + std::ptrdiff_t(strengths.size() / 2),
                         strengths.end());
        typical = strengths[strengths.size() / 2];
    }
    int first = -1;
    int last = -1;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].value != QLatin1Char(' ')) {
            if (first < 0)
                first = int(i);
            last = int(i);
        }
    }
    for (size_t i = 0; i < columns.size(); ++i) {
        const bool innerBlank = columns[i].value == QLatin1Char(' ') && int(i) > first && int(i) < last;
        // A number is written from the first column or up to the last; blanks on both sides mean
        // a digit at one end was not seen.
        const bool floating = first > 0 && last < int(columns.size()) - 1;
        const bool besideDigits = int(i) == first - 1 || int(i) == last + 1;
        const bool light = columns[i].value.isDigit() && columns[i].strength < 0.45 * typical;
        if (columns[i].doubtful || innerBlank || light || (floating && besideDigits))
            result.doubtfulColumns.push_back(int(i));
    }
    result.numberReadable = first >= 0 && result.doubtfulColumns.empty();
}

// Reads number, then (when wanted) booklet and answers, and sums up the doubt.
void readGroups(GroupSource& source, FrameReading& result, const StudentLookup& studentExists, bool whole)
{
    QElapsedTimer clock;
    clock.start();
    const std::vector<GroupRead> number = source.number();
    result.number = valuesOf(number);
    judgeNumber(number, result);
    int groups = int(number.size());
    int doubtful = int(result.doubtfulColumns.size());
    result.bubblesNs = clock.nsecsElapsed();
    if (result.numberReadable) {
        result.studentNumber = normaliseStudentNumber(result.number);
        result.studentFound = !whole && studentExists && studentExists(result.studentNumber);
    }
    if (result.studentFound || whole) {
        clock.restart();
        const std::vector<GroupRead> booklet = source.booklet();
        result.booklet = valuesOf(booklet).trimmed();
        result.bookletDoubtful = !booklet.empty() && booklet.front().doubtful;
        const std::vector<GroupRead> answers = source.answers();
        result.answers = valuesOf(answers);
        for (size_t q = 0; q < answers.size(); ++q)
            if (answers[q].doubtful)
                result.doubtfulQuestions.push_back(int(q));
        groups += int(booklet.size() + answers.size());
        doubtful += int(result.bookletDoubtful) + int(result.doubtfulQuestions.size());
        result.bubblesNs += clock.nsecsElapsed();
    }
    result.confidence = groups > 0 ? double(groups - doubtful) / double(groups) : 0.0;
}

FrameReading readStandard(const QImage& frame, int contrast, const ReadingSettings& settings,
                          const StudentLookup& studentExists, bool whole)
{
    FrameReading result;
    result.analysis = analyseFrame(frame, contrast);
    const SheetLayout* layout = SheetLayouts::layoutFor(result.analysis.formType);
    if (result.analysis.cameraFailed || !layout)
        return result;
    result.display = result.analysis.sheet;
    BubbleReader reader(result.analysis.sheet, &result.display);
    CountingSource source(reader, *layout, result.analysis.rect, settings);
    readGroups(source, result, studentExists, whole);
    return result;
}

Refusal refusalFor(MissingSheet missing)
{
    switch (missing) {
    case MissingSheet::Dark:
        return Refusal::Dark;
    case MissingSheet::Cut:
        return Refusal::Cut;
    case MissingSheet::Small:
        return Refusal::Small;
    case MissingSheet::Blurred:
        return Refusal::Blurred;
    case MissingSheet::Unknown:
        break;
    }
    return Refusal::NoSheet;
}

// How unevenly sharp the straightened sheet is across directions: the weakest of the edge
// strengths along four directions over the strongest, 1 for a sharp or evenly soft picture. A sheet
// that moved while the picture was taken is smeared along one direction, and a mark smeared over
// its bubble's edge can read as a blank.
double evenSharpness(const QImage& sheet)
{
    if (sheet.isNull() || sheet.format() != QImage::Format_RGB888)
        return 1.0;
    const cv::Mat colour(sheet.height(), sheet.width(), CV_8UC3, const_cast<uchar*>(sheet.constBits()),
                         size_t(sheet.bytesPerLine()));
    cv::Mat green;
    cv::extractChannel(colour, green, 1);
    cv::Mat gx;
    cv::Mat gy;
    cv::Sobel(green, gx, CV_32F, 1, 0, 3);
    cv::Sobel(green, gy, CV_32F, 0, 1, 3);
    double weakest = 1e300;
    double strongest = 0.0;
    for (int direction = 0; direction < 4; ++direction) {
        const double angle = direction * std::numbers::pi / 4.0;
        const double energy = cv::norm(gx * std::cos(angle) + gy * std::sin(angle), cv::NORM_L2SQR);
        weakest = std::min(weakest, energy);
        strongest = std::max(strongest, energy);
    }
    return strongest > 0 ? std::sqrt(weakest / strongest) : 1.0;
}

// The bubbles found where the shape put them lie scattered around their smooth field, or too few
// were found to check a bent sheet's shape at all.
bool poorFit(const FrameReading& r)
{
    return r.spread > maxSpread || (r.bend > checkedBend && r.bubblesFound < minFound);
}

FrameReading readRobust(const QImage& frame, const StudentLookup& studentExists, bool whole)
{
    FrameReading result;
    result.mode = ReadingMode::Robust;
    if (frame.isNull()) {
        result.analysis.cameraFailed = true;
        return result;
    }
    // The same camera test as the standard reading: a picture without any spread in a channel.
    QImage picture = workingFrameColours(frame);
    if (!hasSpread(picture)) {
        result.analysis.cameraFailed = true;
        return result;
    }
    const StraightSheet sheet = straightenSheet(picture);
    result.analysis.locateNs = sheet.locateNs;
    result.analysis.readingPipelineNs = sheet.straightenNs;
    result.corners = sheet.corners;
    result.outline = sheet.outline;
    const SheetLayout* layout = SheetLayouts::layoutFor(sheet.formType);
    if (!layout) {
        result.refusal = refusalFor(sheet.missing);
        return result;
    }
    // A frame running out of the picture was guessed at beyond its edge: the bubbles there are
    // not seen, whatever the rest shows.
    const QRectF inPicture = QRectF(picture.rect()).adjusted(-0.5, -0.5, -0.5, -0.5);
    for (const QPointF& p : sheet.outline) {
        if (!inPicture.contains(p)) {
            result.refusal = Refusal::Cut;
            return result;
        }
    }
    result.analysis.formType = sheet.formType;
    result.analysis.sheet = sheet.sheet;
    result.analysis.rect = {0, 0, sheet.sheet.width() - 1, sheet.sheet.height() - 1};
    result.display = sheet.sheet.copy();
    PaperBubbleReader reader(sheet, &result.display);
    result.bend = sheet.bend;
    result.bubblesFound = reader.alignment().found();
    result.spread = reader.alignment().spread();
    PaperSource source(reader, *layout);
    readGroups(source, result, studentExists, whole);
    // A shape followed poorly could put a bubble's disc beside it: the reading is not sure,
    // however clear its marks look.
    if (poorFit(result) && result.refusal == Refusal::None) {
        result.refusal = Refusal::Bent;
        result.confidence = std::min(result.confidence, 0.5);
    }
    // A sheet smeared along one direction is not read from, however sure its marks look.
    result.evenSharpness = evenSharpness(sheet.sheet);
    if (result.evenSharpness < minEvenSharpness && result.refusal == Refusal::None) {
        result.refusal = Refusal::Blurred;
        result.confidence = std::min(result.confidence, 0.5);
    }
    return result;
}

FrameReading readAny(const QImage& frame, int contrast, const ReadingSettings& settings,
                     const StudentLookup& studentExists, bool whole)
{
    QElapsedTimer clock;
    clock.start();
    FrameReading result = settings.mode == ReadingMode::Robust
                              ? readRobust(frame, studentExists, whole)
                              : readStandard(frame, contrast, settings, studentExists, whole);
    if (result.refusal == Refusal::None) {
        if (result.analysis.cameraFailed)
            result.refusal = Refusal::NoContrast;
        else if (result.analysis.formType == FormType::None)
            result.refusal = Refusal::NoSheet;
        else if (!result.numberReadable)
            result.refusal = Refusal::DoubtfulNumber;
        else if (result.bookletDoubtful)
            result.refusal = Refusal::DoubtfulBooklet;
    }
    result.totalNs = clock.nsecsElapsed();
    return result;
}

// How surely a reading is of the sheet the right way up: a readable number of a student on the
// list first (a sheet read upside down gives a number that is nobody's, or none), then the share
// of groups read without doubt, then the fewest double marks.
bool readsBetter(const FrameReading& a, const FrameReading& b)
{
    const auto rank = [](const FrameReading& r) {
        return std::tuple(r.refusal == Refusal::None, r.studentFound, r.confidence, -r.answers.count(QLatin1Char('*')));
    };
    return rank(a) > rank(b);
}

// The page as it lies first; when that is not read surely (a clean reading of a student on the
// list, or without a list one without any doubt), also turned upside down and a quarter either
// way, and the surest reading is taken (the page as it lies on a tie). Without any clean reading,
// a turn in which a form was found tells why (a doubtful number says more than "no sheet").
FrameReading readAnyTurn(const QImage& frame, int contrast, const ReadingSettings& settings,
                         const StudentLookup& studentExists, bool whole)
{
    FrameReading upright = readAny(frame, contrast, settings, studentExists, whole);
    if (!settings.anyTurn || upright.analysis.cameraFailed)
        return upright;
    const bool sure = upright.refusal == Refusal::None &&
                      (whole ? upright.confidence >= 1.0 && !upright.answers.contains(QLatin1Char('*'))
                             : upright.studentFound);
    if (sure)
        return upright;
    qint64 totalNs = upright.totalNs;
    FrameReading best = upright;
    for (const int degrees : {180, 90, 270}) {
        const QTransform turn = QTransform().rotate(degrees);
        FrameReading turned = readAny(frame.transformed(turn), contrast, settings, studentExists, whole);
        totalNs += turned.totalNs;
        // Where the sheet lies in the frame as given.
        const QTransform back = QImage::trueMatrix(turn, frame.width(), frame.height()).inverted();
        turned.corners = back.map(turned.corners);
        turned.outline = back.map(turned.outline);
        turned.turn = degrees;
        const bool bestHasForm = best.analysis.formType != FormType::None;
        if (readsBetter(turned, best) ||
            (!bestHasForm && turned.analysis.formType != FormType::None && turned.refusal != Refusal::None &&
             best.refusal != Refusal::None))
            best = std::move(turned);
    }
    best.totalNs = totalNs;
    return best;
}

} // namespace

FrameReading readFrame(const QImage& frame, int contrast, const ReadingSettings& settings,
                       const StudentLookup& studentExists)
{
    return readAnyTurn(frame, contrast, settings, studentExists, false);
}

FrameReading readWholeFrame(const QImage& frame, int contrast, const ReadingSettings& settings)
{
    return readAnyTurn(frame, contrast, settings, {}, true);
}
