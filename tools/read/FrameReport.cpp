// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FrameReport.h"

#include "reading/FolderFrameSource.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

// Turns one picture file into a FrameReport and renders a report as JSON or as indented text.
// readPictureFile fills the report in stages and returns early: an unloadable picture leaves
// little more than its file name, and one without contrast or form type adds only the analysis
// values and the refusal. A full reading adds the marks, the doubts and, when an exam is given,
// the score. Both renderers rely on loaded, cameraFailed and form to tell these stages apart.
FrameReport readPictureFile(const QString& file, const ReadingSettings& settings,
                            const std::optional<ExamDefinition>& exam)
{
    FrameReport report;
    report.file = file;
    // Loaded as the program loads a picture: upright, and scaled down when far too large.
    const QImage picture = FolderFrameSource::loadPicture(file);
    report.loaded = !picture.isNull();
    if (!report.loaded)
        return report;
    // The booklet and answers are read whatever the number, as for a known student.
    const FrameReading reading = readWholeFrame(picture, 20, settings);
    report.mode = settings.mode;
    report.cameraFailed = reading.analysis.cameraFailed;
    report.form = questionCount(reading.analysis.formType);
    report.refusal = reading.refusal;
    report.bend = reading.bend;
    report.bubblesFound = reading.bubblesFound;
    report.spread = reading.spread;
    // The refusal and the shape values are copied above this return, so a picture without a form
    // can still give its reason.
    if (report.cameraFailed || report.form == 0)
        return report;
    report.number = reading.number;
    report.booklet = reading.booklet;
    report.answers = reading.answers;
    report.confidence = reading.confidence;
    report.numberReadable = reading.numberReadable;
    // The reading counts columns and questions from 0, the report from 1: column 0 becomes 1 and
    // question 24 becomes 25. Both renderers print the report's numbers unchanged.
    for (int column : reading.doubtfulColumns)
        report.doubtfulColumns.push_back(column + 1);
    for (int question : reading.doubtfulQuestions)
        report.doubtfulQuestions.push_back(question + 1);
    report.bookletDoubtful = reading.bookletDoubtful;
    report.corners = reading.corners;
    // Scoring does not look at numberReadable or the doubtful lists, so one report can hold both a
    // score and doubts about the marks behind it.
    if (exam)
        report.score = scoreSheet(reading.number, reading.booklet, reading.answers, *exam);
    return report;
}

// An unloaded picture never reached the reader and has no refusal from it, so its code is given
// here. An empty result means there is no reason to report.
QString FrameReport::reason() const
{
    if (!loaded)
        return QStringLiteral("unreadable-file");
    return refusalCode(refusal);
}

// The keys error, shape and score appear only when they apply; the others are written for every
// picture, failed ones included, so a consumer can count on them. QJsonObject keeps its keys
// sorted, so the order of the inserts does not show in the output.
QString reportJson(const FrameReport& report)
{
    QJsonObject o;
    o.insert(QStringLiteral("file"), report.file);
    if (!report.loaded)
        o.insert(QStringLiteral("error"), QStringLiteral("cannot open picture"));
    else if (report.cameraFailed)
        o.insert(QStringLiteral("error"), QStringLiteral("picture without contrast"));
    // A form of 0 stands for no form type and is written as null, not as a number.
    o.insert(QStringLiteral("form"), report.form ? QJsonValue(report.form) : QJsonValue(QJsonValue::Null));
    o.insert(QStringLiteral("number"), report.number);
    o.insert(QStringLiteral("booklet"), report.booklet);
    o.insert(QStringLiteral("answers"), report.answers);
    o.insert(QStringLiteral("mode"),
             report.mode == ReadingMode::Robust ? QStringLiteral("robust") : QStringLiteral("standard"));
    // Rounds to three decimals: 0.87654 becomes 876.54, then 877, then 0.877.
    o.insert(QStringLiteral("confidence"), std::round(report.confidence * 1000.0) / 1000.0);
    o.insert(QStringLiteral("numberReadable"), report.numberReadable);
    const auto list = [](const std::vector<int>& values) {
        QJsonArray array;
        for (int v : values)
            array.append(v);
        return array;
    };
    o.insert(QStringLiteral("doubtfulColumns"), list(report.doubtfulColumns));
    o.insert(QStringLiteral("doubtfulQuestions"), list(report.doubtfulQuestions));
    o.insert(QStringLiteral("bookletDoubtful"), report.bookletDoubtful);
    const QString reason = report.reason();
    o.insert(QStringLiteral("reason"), reason.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(reason));
    // Without a form the shape values may be filled in, but they are left out here.
    if (report.mode == ReadingMode::Robust && report.form) {
        const auto rounded = [](double v) { return std::round(v * 1000.0) / 1000.0; };
        o.insert(QStringLiteral("shape"), QJsonObject{{QStringLiteral("bend"), rounded(report.bend)},
                                                      {QStringLiteral("bubblesFound"), rounded(report.bubblesFound)},
                                                      {QStringLiteral("spread"), rounded(report.spread)}});
    }
    if (report.score) {
        // Net, points and percentage go out unrounded here, while reportText prints them with two
        // decimals.
        const ScoredSheet& s = *report.score;
        o.insert(QStringLiteral("score"), QJsonObject{{QStringLiteral("KT"), s.bookletType},
                                                      {QStringLiteral("Cevap"), s.answers},
                                                      {QStringLiteral("Kontrol"), s.marks},
                                                      {QStringLiteral("SS"), s.questionCount},
                                                      {QStringLiteral("D"), s.correct},
                                                      {QStringLiteral("Y"), s.wrong},
                                                      {QStringLiteral("N"), s.net},
                                                      {QStringLiteral("Puan"), s.points},
                                                      {QStringLiteral("Yuzde"), s.percentage}});
    }
    // Compact output is a single line with no line break at its end; the caller adds one if it
    // needs it.
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Gives a single line for a picture that failed or has no form, otherwise a block of indented
// lines; each ends with a line break. The checks run in the order the stages were filled. Mode,
// reason, shape values and the booklet's doubt appear only in the JSON.
QString reportText(const FrameReport& report)
{
    if (!report.loaded)
        return report.file + QStringLiteral(": cannot open picture\n");
    if (report.cameraFailed)
        return report.file + QStringLiteral(": picture without contrast\n");
    if (report.form == 0)
        return report.file + QStringLiteral(": no form type\n");
    // The file name is joined on outside arg(), so a "%1" within it is not taken for a
    // placeholder.
    QString text = report.file + QStringLiteral(": form %1\n").arg(report.form);
    // The brackets make blanks at either end of a value visible.
    text += QStringLiteral("  number  [") + report.number + QStringLiteral("]\n");
    text += QStringLiteral("  booklet [") + report.booklet + QStringLiteral("]\n");
    text += QStringLiteral("  answers [") + report.answers + QStringLiteral("]\n");
    // When the number is readable, the empty string simply removes %2.
    text += QStringLiteral("  confidence %1%2\n")
                .arg(report.confidence, 0, 'f', 3)
                .arg(report.numberReadable ? QString() : QStringLiteral(", number not readable"));
    const auto join = [](const std::vector<int>& values) {
        QStringList parts;
        for (int v : values)
            parts << QString::number(v);
        return parts.join(QLatin1Char(' '));
    };
    if (!report.corners.isEmpty()) {
        text += QStringLiteral("  corners");
        for (const QPointF& p : report.corners)
            text += QStringLiteral(" (%1, %2)").arg(p.x(), 0, 'f', 1).arg(p.y(), 0, 'f', 1);
        text += QLatin1Char('\n');
    }
    if (!report.doubtfulColumns.empty())
        text += QStringLiteral("  doubtful columns [") + join(report.doubtfulColumns) + QStringLiteral("]\n");
    if (!report.doubtfulQuestions.empty())
        text +=
            QStringLiteral("  doubtful questions [") + join(report.doubtfulQuestions) + QStringLiteral("]\n");
    if (report.score) {
        const ScoredSheet& s = *report.score;
        // The three texts go into one arg() call, which replaces all markers at once; in chained
        // calls a "%2" inside one text would be replaced by the next.
        text += QStringLiteral("  KT %1  Cevap [%2]\n  Kontrol [%3]\n").arg(s.bookletType, s.answers, s.marks);
        // Each chained arg() fills the lowest marker left, so the calls must keep the order of %1
        // to %6.
        text += QStringLiteral("  SS %1  D %2  Y %3  N %4  Puan %5  Yuzde %6\n")
                    .arg(s.questionCount)
                    .arg(s.correct)
                    .arg(s.wrong)
                    .arg(s.net, 0, 'f', 2)
                    .arg(s.points, 0, 'f', 2)
                    .arg(s.percentage, 0, 'f', 2);
    }
    return text;
}
