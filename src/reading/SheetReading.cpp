#include "reading/SheetReading.h"
#include "reading/Rounding.h"
#include "reading/Scoring.h"

#include <QElapsedTimer>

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
    const auto columns = bubblePositions(rect.spanX(), layout.numberColumns, settings.DKaydir);
    const auto rows =
        bubblePositions(rect.spanY(), layout.rows.first<SheetLayouts::digitRows>(), settings.YKaydir);
    return reader.ReadColumns(columns, rows, u"0123456789", settings.MinOkuma, settings.Ciftark,
                              int(columns.size()));
}

QString readBooklet(BubbleReader& reader, const SheetLayout& layout, const SheetRect& rect,
                    const ReadingSettings& settings)
{
    const auto columns = bubblePositions(rect.spanX(), layout.bookletColumns, settings.DKaydir);
    const auto rows =
        bubblePositions(rect.spanY(), layout.rows.subspan<SheetLayouts::bookletRow, 1>(), settings.YKaydir);
    return reader.ReadRows(columns, rows, u"ABCD", settings.MinOkuma, settings.Ciftark, 1).trimmed();
}

QString readAnswers(BubbleReader& reader, const SheetLayout& layout, const SheetRect& rect,
                    const ReadingSettings& settings)
{
    const auto rows = bubblePositions(rect.spanY(), layout.rows, settings.YKaydir);
    QString answers;
    for (const auto& block : layout.answerBlocks) {
        const auto columns = bubblePositions(rect.spanX(), block, settings.DKaydir);
        answers += reader.ReadRows(columns, rows, u"ABCDE", settings.MinOkuma, settings.Ciftark,
                                   SheetLayouts::blockQuestions);
    }
    return answers;
}

FrameReading readFrame(const QImage& frame, int contrast, const ReadingSettings& settings,
                       const StudentLookup& studentExists)
{
    QElapsedTimer clock;
    clock.start();
    FrameReading result;
    result.analysis = analyseFrame(frame, contrast);
    const SheetLayout* layout = SheetLayouts::layoutFor(result.analysis.formType);
    if (result.analysis.cameraFailed || !layout) {
        result.totalNs = clock.nsecsElapsed();
        return result;
    }

    result.display = result.analysis.sheet;
    BubbleReader reader(result.analysis.sheet, &result.display);
    QElapsedTimer bubbles;
    bubbles.start();
    result.number = readStudentNumber(reader, *layout, result.analysis.rect, settings);
    result.bubblesNs = bubbles.nsecsElapsed();
    result.studentNumber = normaliseStudentNumber(result.number);
    result.studentFound = studentExists && studentExists(result.studentNumber);
    if (result.studentFound) {
        bubbles.restart();
        result.booklet = readBooklet(reader, *layout, result.analysis.rect, settings);
        result.answers = readAnswers(reader, *layout, result.analysis.rect, settings);
        result.bubblesNs += bubbles.nsecsElapsed();
    }
    result.totalNs = clock.nsecsElapsed();
    return result;
}
