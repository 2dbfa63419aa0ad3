// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Scores sheet pictures into the results without a window, through the same scanning session as
// the reading window: the subject's students get their result rows as "TARAMAYI BAŞLAT" gives
// them, then every picture (every page of a PDF, every sheet of a scanner's feeder, or the frames
// of a network camera) is read, looked up, scored and stored. For schools with a copier or a
// document scanner, and for scripts.
//
//   velmora-scan [--data DIR] --ders SUBJECT --sinav CODE FOLDER_OR_FILES...
//   velmora-scan [--data DIR] --ders SUBJECT --sinav CODE --source sane:DEVICE [--dpi N] [--mode M]
//   velmora-scan [--data DIR] --ders SUBJECT --sinav CODE --source URL [--seconds N]
//
// DIR is the Data folder (default: the program's own, beside it or in the user's data folder). One
// line per picture or page (a network camera: per sheet read): its name, number, whether the
// student was found, booklet, D, Y, N and Puan; then a summary. The exit statuses are listed by
// --help.
#include "data/DataModule.h"
#include "data/DataTexts.h"
#include "data/DisplayFormats.h"
#include "data/InstallLayout.h"
#include "data/IntegrityCheck.h"
#include "data/ServerSettings.h"
#include "reading/FolderFrameSource.h"
#include "media/PlayerFrameSource.h"
#include "reading/ReadingTexts.h"
#include "reading/ScannerFrameSource.h"
#include "reading/ScanningSession.h"
#include "reading/StreamFrameSource.h"

#include "ToolConsole.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <QThread>

#include <memory>

namespace {

const char* const usageText =
    "usage: velmora-scan [--data DIR] --ders SUBJECT --sinav CODE FOLDER_OR_FILES...\n"
    "       velmora-scan [--data DIR] --ders SUBJECT --sinav CODE --source sane:DEVICE [--dpi N] [--mode M]\n"
    "       velmora-scan [--data DIR] --ders SUBJECT --sinav CODE --source URL [--seconds N]\n";

const char* const helpText =
    "Scores answer-sheet pictures into the results of an exam, as the reading window does.\n"
    "\n"
    "  --data DIR      the Data folder (default: the program's own)\n"
    "  --ders SUBJECT  the subject, in any letter case (\"fizik\" finds \"FİZİK\")\n"
    "  --sinav CODE    the exam code\n"
    "  FOLDER_OR_FILES pictures and PDF files (each page is read), or folders of them\n"
    "  --source sane:DEVICE  the sheets in a document scanner's feeder (SANE's device name, as\n"
    "                  \"scanimage -L\" lists it), until the feeder is empty\n"
    "  --dpi N         the scanner's resolution (default 200)\n"
    "  --mode M        the scanner's mode: Gray (default), Lineart or Color\n"
    "  --source URL    a phone's or a network camera's stream (http://... MJPEG or rtsp://...),\n"
    "                  read as the reading window reads a camera, until it ends or fails\n"
    "  --seconds N     stop reading the stream after N seconds\n"
    "\n"
    "Exit status:\n"
    "  0  every picture's result was stored\n"
    "  1  the subject, the exam, its answer key or its students are missing\n"
    "  2  wrong arguments\n"
    "  3  the database cannot be opened, or it is damaged (nothing is written into it)\n"
    "  4  the connection to the school's server was lost (the run stops)\n"
    "  6  the source failed: a PDF could not be opened, the scanner jammed or could not be\n"
    "     reached, the stream could not be had (the sheets read before are stored)\n"
    "  5  some pictures' results were not stored (no sheet found, number unreadable, student not\n"
    "     found, or the database refused the row); their lines say which, the last line counts them\n";

int usage()
{
    QTextStream(stderr) << usageText;
    return 2;
}

QString number2(double value)
{
    return DisplayFormats::numberLocale().toString(value, 'f', 2);
}

} // namespace

int main(int argc, char** argv)
{
    ToolConsole::useUtf8();
    ToolConsole::useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The program's own data folder unless one is named.
    QString dataFolder =
        InstallLayout::dataHome(QCoreApplication::applicationDirPath()) + QStringLiteral("Data");
    QString subject;
    QString examCode;
    QStringList inputs;
    QString sourceName;
    QString dpiText = QStringLiteral("200");
    QString scannerMode = QStringLiteral("Gray");
    QString secondsText;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            QTextStream(stdout) << usageText << '\n' << helpText;
            return 0;
        }
        QString* value = a == QLatin1String("--data")      ? &dataFolder
                         : a == QLatin1String("--ders")    ? &subject
                         : a == QLatin1String("--sinav")   ? &examCode
                         : a == QLatin1String("--source")  ? &sourceName
                         : a == QLatin1String("--dpi")     ? &dpiText
                         : a == QLatin1String("--mode")    ? &scannerMode
                         : a == QLatin1String("--seconds") ? &secondsText
                                                           : nullptr;
        if (value && i + 1 < args.size())
            *value = args[++i];
        else if (a.startsWith(QLatin1String("--")))
            return usage();
        else
            inputs << a;
    }
    if (subject.isEmpty() && examCode.isEmpty() && inputs.isEmpty() && sourceName.isEmpty())
        return usage();
    if (!sourceName.isEmpty() && !inputs.isEmpty())
        return usage(); // files or one other source, not both
    bool numbersOk = true;
    const int dpi = dpiText.toInt(&numbersOk);
    if (!numbersOk || dpi < 50 || dpi > 1200)
        return usage();
    const double seconds = secondsText.isEmpty() ? 0.0 : secondsText.toDouble(&numbersOk);
    if (!numbersOk || seconds < 0)
        return usage();
    // The source: files (pictures and PDFs), a scanner's feeder, or a network camera.
    std::unique_ptr<FrameSource> source;
    if (sourceName.startsWith(QLatin1String("sane:"))) {
        if (!DocumentScanner::supported()) {
            err << ReadingTexts::scannerUnsupported() << Qt::endl;
            return 6;
        }
        source = std::make_unique<ScannerFrameSource>(sourceName.mid(5), dpi, scannerMode);
    } else if (!sourceName.isEmpty()) {
        const QUrl url(sourceName);
        if (!url.isValid() || url.host().isEmpty())
            return usage();
        if (StreamFrameSource::handles(url))
            source = std::make_unique<StreamFrameSource>(url);
        else
            source = std::make_unique<PlayerFrameSource>(url);
    }

    DataModule dm;
    QObject::connect(&dm, &DataModule::errorOccurred,
                     [&err](const QString& text) { err << text << Qt::endl; });
    // A Data folder holding server settings names the school's server, as for the program.
    const QString serverFile = QDir(dataFolder).filePath(ServerSettings::fileName());
    QString serverError;
    const std::optional<ServerSettings> server = ServerSettings::readFile(serverFile, &serverError);
    if (!serverError.isEmpty()) {
        err << serverError << Qt::endl;
        return 3;
    }
    const QString databaseFile = QDir(dataFolder).filePath(DataModule::databaseFileName());
    if (!server && !QFileInfo::exists(databaseFile)) {
        err << DataTexts::databaseMissing(QDir::toNativeSeparators(databaseFile)) << Qt::endl;
        return 3;
    }
    // Nothing is written into a file the program's start would call damaged.
    if (!server) {
        const QString refusal = IntegrityCheck::refusalToWrite(databaseFile);
        if (!refusal.isEmpty()) {
            err << refusal << Qt::endl;
            return 3;
        }
    }
    if (server ? !dm.startOnServer(*server) : !dm.startOnFile(databaseFile))
        return 3;

    ScanningSession session(&dm);
    session.setSharedFolder(InstallLayout::sharedFolder(QCoreApplication::applicationDirPath()));
    // The subject as the subject list spells it ("fizik" finds "FİZİK").
    subject = dm.subjectAsListed(subject);
    if (subject.isEmpty()) {
        err << ReadingTexts::chooseSubject() << Qt::endl;
        return 1;
    }
    session.chooseSubject(subject);
    if (examCode.isEmpty() || !session.chooseExam(examCode)) {
        err << ReadingTexts::chooseExam() << Qt::endl;
        return 1;
    }
    if (session.keyA().trimmed().isEmpty()) {
        err << ReadingTexts::keyMissing() << Qt::endl;
        return 1;
    }
    const ScanningSession::Start start = session.start();
    if (start.outcome == ScanningSession::StartOutcome::NoStudents) {
        err << ReadingTexts::noStudents() << Qt::endl;
        return 1;
    }

    if (!source) {
        QStringList files;
        for (const QString& input : inputs)
            files << (QFileInfo(input).isDir() ? FolderFrameSource::picturesIn(input) : QStringList{input});
        source = std::make_unique<FolderFrameSource>(files);
    }
    const bool eachOnce = source->givesEachSheetOnce();
    ReadingSettings settings = session.settingsFromTable(0, 0);
    settings.anyTurn = eachOnce; // a page may lie turned: a landscape form fed portrait
    // A camera shows a sheet many times: it is stored when reads agree, as in the window.
    session.setRequiredAgreement(eachOnce ? 1 : session.agreementFromTable());
    QString failure;
    QObject::connect(source.get(), &FrameSource::failed, [&failure](const QString& why) { failure = why; });
    if (!source->start()) {
        // The window's messages break their lines with CR; a terminal line keeps them together.
        err << (failure.isEmpty() ? ReadingTexts::streamFailure() : failure).replace(QLatin1Char('\r'), QLatin1Char(' '))
            << Qt::endl;
        return 6;
    }
    int pictures = 0, stored = 0, notFound = 0, unreadable = 0, noSheet = 0, notStored = 0, bookletUnreadable = 0,
        shapeUnsure = 0, frameNumber = 0;
    QStringList problems;
    QString lastLine; // a camera's same sheet read again is not written again
    QElapsedTimer clock;
    clock.start();
    qint64 lastStepMs = 0;
    while (!source->atEnd() && failure.isEmpty()) {
        if (seconds > 0 && clock.elapsed() > seconds * 1000.0)
            break;
        if (!eachOnce) { // a camera: read at the window's pace
            const qint64 until = clock.elapsed() + ScanningSession::nextReadInterval(lastStepMs, false);
            while (clock.elapsed() < until && failure.isEmpty()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                QThread::msleep(5);
            }
            if (!failure.isEmpty())
                break;
        }
        const QImage frame = source->grabFrame();
        if (frame.isNull() && source->isWarmingUp()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(20);
            continue;
        }
        ++frameNumber;
        if (frame.isNull() && !eachOnce) {
            failure = ReadingTexts::streamFailure();
            break;
        }
        ScanningSession::Step step;
        if (!frame.isNull())
            step = session.processFrame(frame, settings, 20);
        session.continueAfterBlankPicture(); // a file never stops the run
        lastStepMs = step.elapsedMs;
        using O = ScanningSession::StepOutcome;
        const O outcome = frame.isNull() ? O::NoSheet : step.outcome;
        if (!eachOnce && (outcome == O::NoSheet || outcome == O::AwaitingAgreement || outcome == O::CameraFailed))
            continue; // a camera between sheets
        QString line;
        QTextStream lineOut(&line);
        const QString name =
            eachOnce ? source->currentName() : QStringLiteral("kare %1").arg(frameNumber);
        lineOut << name << '\t';
        switch (outcome) {
        case O::Stored:
            lineOut << step.studentNumber << "\tbulundu\t" << step.score.bookletType << "\tD=" << step.score.correct
                << "\tY=" << step.score.wrong << "\tN=" << number2(step.score.net)
                << "\tPuan=" << number2(step.score.points);
            break;
        case O::StudentNotFound:
            lineOut << step.studentNumber << '\t' << ReadingTexts::studentNotFound(step.studentNumber);
            break;
        case O::NumberUnreadable:
            lineOut << step.reading.number << '\t' << ReadingTexts::numberUnreadable();
            break;
        case O::BookletUnreadable:
            lineOut << step.studentNumber << '\t' << ReadingTexts::bookletUnreadable();
            break;
        case O::ServerLost:
            lineOut << step.studentNumber << '\t' << ReadingTexts::serverLostLabel();
            out << line << Qt::endl;
            return 4;
        case O::AwaitingAgreement: // each picture is read once: never waits
        case O::StoreFailed:
            lineOut << step.studentNumber << "\tkaydedilemedi";
            break;
        case O::ShapeUnsure:
            lineOut << "-\t" << ReadingTexts::shapeUnsure();
            break;
        case O::CameraFailed:
        case O::NoSheet:
            lineOut << "-\toptik form bulunamadı";
            // Why, where the picture or the file tells.
            if (frame.isNull() && !source->problem().isEmpty()) {
                lineOut << ": " << source->problem();
                problems << source->problem();
            } else if (eachOnce && step.reading.refusal == Refusal::NoContrast) {
                lineOut << ": " << ReadingTexts::blankPage(); // a page of a stack, not a camera
            } else if (!frame.isNull() && step.reading.refusal != Refusal::NoSheet &&
                       step.reading.refusal != Refusal::None) {
                lineOut << ": " << ReadingTexts::guidanceFor(step.reading.refusal);
            }
            break;
        }
        lineOut.flush();
        // The same sheet still before a camera gives the same line: it is not counted again.
        const QString withoutName = line.mid(line.indexOf(QLatin1Char('\t')));
        if (!eachOnce && withoutName == lastLine)
            continue;
        lastLine = withoutName;
        ++pictures;
        (outcome == O::Stored ? stored : outcome == O::StudentNotFound ? notFound
                                     : outcome == O::NumberUnreadable  ? unreadable
                                     : outcome == O::BookletUnreadable ? bookletUnreadable
                                     : outcome == O::ShapeUnsure       ? shapeUnsure
                                     : outcome == O::NoSheet           ? noSheet
                                                                       : notStored)++;
        out << line << Qt::endl;
    }
    // Why a scanner's feed ended early, or a PDF or a stream could not be had.
    if (failure.isEmpty() && eachOnce && !source->problem().isEmpty() && !problems.contains(source->problem()))
        failure = source->problem();
    source->stop();
    out << ReadingTexts::folderSummary(pictures, stored, notFound, unreadable, noSheet, bookletUnreadable, shapeUnsure)
        << Qt::endl;
    out << session.counterText() << Qt::endl;
    if (!failure.isEmpty()) {
        err << failure.replace(QLatin1Char('\r'), QLatin1Char(' ')) << Qt::endl;
        return 6;
    }
    if (!problems.isEmpty()) {
        err << ReadingTexts::picturesNotStored(pictures - stored, pictures, notStored) << Qt::endl;
        return 6;
    }
    const int missing = pictures - stored;
    if (missing > 0) {
        err << ReadingTexts::picturesNotStored(missing, pictures, notStored) << Qt::endl;
        return 5;
    }
    return 0;
}
