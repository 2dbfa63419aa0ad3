#include "FrameReport.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

FrameReport readPictureFile(const QString& file, const ReadingSettings& settings,
                            const std::optional<ExamDefinition>& exam)
{
    FrameReport report;
    report.file = file;
    const QImage picture(file);
    report.loaded = !picture.isNull();
    if (!report.loaded)
        return report;
    // Every number counts as a known student, so that the booklet and answers are read too.
    const FrameReading reading = readFrame(picture, 20, settings, [](const QString&) { return true; });
    report.cameraFailed = reading.analysis.cameraFailed;
    report.form = questionCount(reading.analysis.formType);
    if (report.cameraFailed || report.form == 0)
        return report;
    report.number = reading.number;
    report.booklet = reading.booklet;
    report.answers = reading.answers;
    if (exam)
        report.score = scoreSheet(reading.number, reading.booklet, reading.answers, *exam);
    return report;
}

QString reportJson(const FrameReport& report)
{
    QJsonObject o;
    o.insert(QStringLiteral("file"), report.file);
    if (!report.loaded)
        o.insert(QStringLiteral("error"), QStringLiteral("cannot open picture"));
    else if (report.cameraFailed)
        o.insert(QStringLiteral("error"), QStringLiteral("picture without contrast"));
    o.insert(QStringLiteral("form"), report.form ? QJsonValue(report.form) : QJsonValue(QJsonValue::Null));
    o.insert(QStringLiteral("number"), report.number);
    o.insert(QStringLiteral("booklet"), report.booklet);
    o.insert(QStringLiteral("answers"), report.answers);
    if (report.score) {
        const ScoredSheet& s = *report.score;
        o.insert(QStringLiteral("score"), QJsonObject{{QStringLiteral("KT"), s.KT},
                                                      {QStringLiteral("Cevap"), s.Cevap},
                                                      {QStringLiteral("Kontrol"), s.Kontrol},
                                                      {QStringLiteral("SS"), s.SS},
                                                      {QStringLiteral("D"), s.D},
                                                      {QStringLiteral("Y"), s.Y},
                                                      {QStringLiteral("N"), s.N},
                                                      {QStringLiteral("Puan"), s.Puan},
                                                      {QStringLiteral("Yuzde"), s.Yuzde}});
    }
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QString reportText(const FrameReport& report)
{
    if (!report.loaded)
        return report.file + QStringLiteral(": cannot open picture\n");
    if (report.cameraFailed)
        return report.file + QStringLiteral(": picture without contrast\n");
    if (report.form == 0)
        return report.file + QStringLiteral(": no form type\n");
    QString text = report.file + QStringLiteral(": form %1\n").arg(report.form);
    text += QStringLiteral("  number  [") + report.number + QStringLiteral("]\n");
    text += QStringLiteral("  booklet [") + report.booklet + QStringLiteral("]\n");
    text += QStringLiteral("  answers [") + report.answers + QStringLiteral("]\n");
    if (report.score) {
        const ScoredSheet& s = *report.score;
        text += QStringLiteral("  KT %1  Cevap [%2]\n  Kontrol [%3]\n").arg(s.KT, s.Cevap, s.Kontrol);
        text += QStringLiteral("  SS %1  D %2  Y %3  N %4  Puan %5  Yuzde %6\n")
                    .arg(s.SS)
                    .arg(s.D)
                    .arg(s.Y)
                    .arg(s.N, 0, 'f', 2)
                    .arg(s.Puan, 0, 'f', 2)
                    .arg(s.Yuzde, 0, 'f', 2);
    }
    return text;
}
