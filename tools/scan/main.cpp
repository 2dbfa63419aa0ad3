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
#include "media/PlayerFrameSource.h"
#include "reading/FolderFrameSource.h"
#include "reading/ReadingTexts.h"
#include "reading/ScannerFrameSource.h"
#include "reading/ScanningSession.h"
#include "reading/StreamFrameSource.h"

#include "ToolConsole.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <QThread>

#include <memory>
#include <optional>

namespace {

const QString usageText = QStringLiteral(
    "usage: velmora-scan [--data DIR] --ders SUBJECT --sinav CODE FOLDER_OR_FILES...\n"
    "       velmora-scan [--data DIR] --ders SUBJECT --sinav CODE --source sane:DEVICE [--dpi N] [--mode M]\n"
    "       velmora-scan [--data DIR] --ders SUBJECT --sinav CODE --source URL [--seconds N]\n");

const QString helpText = QStringLiteral(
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
    "     found, or the database refused the row); their lines say which, the last line counts them\n");

QString number2(double value)
{
    return DisplayFormats::numberLocale().toString(value, 'f', 2);
}

// A window's message, whose lines break with CR, on one terminal line.
QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char(' '));
}

struct ScanOptions {
    QString dataFolder;
    QString subject;
    QString examCode;
    QStringList inputs;
    QString sourceName;
    int dpi = 200;
    QString scannerMode;
    double seconds = 0; // 0: no limit
};

// Fills options from the arguments; an exit status when the tool ends here.
std::optional<int> readOptions(const QStringList& arguments, ScanOptions& options)
{
    QCommandLineParser parser;
    // The program's own data folder unless one is named.
    const QCommandLineOption data(QStringLiteral("data"), QString(), QStringLiteral("DIR"),
                                  InstallLayout::dataHome(QCoreApplication::applicationDirPath()) +
                                      QStringLiteral("Data"));
    const QCommandLineOption subject(QStringLiteral("ders"), QString(), QStringLiteral("SUBJECT"));
    const QCommandLineOption exam(QStringLiteral("sinav"), QString(), QStringLiteral("CODE"));
    const QCommandLineOption source(QStringLiteral("source"), QString(), QStringLiteral("SOURCE"));
    const QCommandLineOption dpi(QStringLiteral("dpi"), QString(), QStringLiteral("N"),
                                 QStringLiteral("200"));
    const QCommandLineOption mode(QStringLiteral("mode"), QString(), QStringLiteral("M"),
                                  QStringLiteral("Gray"));
    const QCommandLineOption seconds(QStringLiteral("seconds"), QString(), QStringLiteral("N"));
    parser.addOptions({data, subject, exam, source, dpi, mode, seconds});
    if (const std::optional<int> status = ToolConsole::parseArguments(
            parser, arguments, usageText, usageText + QLatin1Char('\n') + helpText))
        return *status;
    options.dataFolder = parser.value(data);
    options.subject = parser.value(subject);
    options.examCode = parser.value(exam);
    options.inputs = parser.positionalArguments();
    options.sourceName = parser.value(source);
    options.scannerMode = parser.value(mode);
    if (options.subject.isEmpty() && options.examCode.isEmpty() && options.inputs.isEmpty() &&
        options.sourceName.isEmpty())
        return ToolConsole::wrongArguments(usageText);
    if (!options.sourceName.isEmpty() && !options.inputs.isEmpty())
        return ToolConsole::wrongArguments(usageText); // files or one other source, not both
    bool numbersOk = true;
    options.dpi = parser.value(dpi).toInt(&numbersOk);
    if (!numbersOk || options.dpi < 50 || options.dpi > 1200)
        return ToolConsole::wrongArguments(usageText);
    const QString secondsText = parser.value(seconds);
    options.seconds = secondsText.isEmpty() ? 0.0 : secondsText.toDouble(&numbersOk);
    if (!numbersOk || options.seconds < 0)
        return ToolConsole::wrongArguments(usageText);
    return std::nullopt;
}

// The source --source names: a scanner's feeder or a network camera (files are made into one
// once the session has started). An exit status when the tool ends here.
std::optional<int> chooseSource(const ScanOptions& options, std::unique_ptr<FrameSource>& source)
{
    const QString& name = options.sourceName;
    if (name.startsWith(QLatin1String("sane:"))) {
        if (!DocumentScanner::supported()) {
            QTextStream(stderr) << ReadingTexts::scannerUnsupported() << Qt::endl;
            return 6;
        }
        source = std::make_unique<ScannerFrameSource>(name.mid(5), options.dpi, options.scannerMode);
    } else if (!name.isEmpty()) {
        const QUrl url(name);
        if (!url.isValid() || url.host().isEmpty())
            return ToolConsole::wrongArguments(usageText);
        if (StreamFrameSource::handles(url))
            source = std::make_unique<StreamFrameSource>(url);
        else
            source = std::make_unique<PlayerFrameSource>(url);
    }
    return std::nullopt;
}

// Opens the Data folder's database, or the school's server its server settings name. An exit
// status (3) when it cannot be opened or must not be written into.
std::optional<int> openData(const QString& dataFolder, DataModule& dm)
{
    QTextStream err(stderr);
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
    return std::nullopt;
}

// Chooses the subject and the exam and gives the students their result rows, as "TARAMAYI
// BAŞLAT" does. An exit status (1) when something the run needs is missing.
std::optional<int> startSession(ScanningSession& session, DataModule& dm, const ScanOptions& options)
{
    QTextStream err(stderr);
    // The subject as the subject list spells it ("fizik" finds "FİZİK").
    const QString subject = dm.subjectAsListed(options.subject);
    if (subject.isEmpty()) {
        err << ReadingTexts::chooseSubject() << Qt::endl;
        return 1;
    }
    session.chooseSubject(subject);
    if (options.examCode.isEmpty() || !session.chooseExam(options.examCode)) {
        err << ReadingTexts::chooseExam() << Qt::endl;
        return 1;
    }
    if (session.keyA().trimmed().isEmpty()) {
        err << ReadingTexts::keyMissing() << Qt::endl;
        return 1;
    }
    if (session.start().outcome == ScanningSession::StartOutcome::NoStudents) {
        err << ReadingTexts::noStudents() << Qt::endl;
        return 1;
    }
    return std::nullopt;
}

// Reads the source's sheets into the session, one output line per picture (a camera: per sheet
// read), then the summary.
class ScanRun {
public:
    ScanRun(ScanningSession& session, FrameSource& source, double seconds)
        : m_session(session)
        , m_source(source)
        , m_seconds(seconds)
        , m_eachOnce(source.givesEachSheetOnce())
    {
        m_settings = session.settingsFromTable(0, 0);
        m_settings.anyTurn = m_eachOnce; // a page may lie turned: a landscape form fed portrait
        // A camera shows a sheet many times: it is stored when reads agree, as in the window.
        session.setRequiredAgreement(m_eachOnce ? 1 : session.agreementFromTable());
        m_failed =
            QObject::connect(&source, &FrameSource::failed, [this](const QString& why) { m_failure = why; });
    }
    ~ScanRun() { QObject::disconnect(m_failed); }
    ScanRun(const ScanRun&) = delete;
    ScanRun& operator=(const ScanRun&) = delete;

    // The tool's exit status.
    int run()
    {
        if (!m_source.start()) {
            m_err << oneLine(m_failure.isEmpty() ? ReadingTexts::streamFailure() : m_failure) << Qt::endl;
            return 6;
        }
        m_clock.start();
        if (const std::optional<int> status = readAll())
            return *status;
        return finish();
    }

private:
    using Outcome = ScanningSession::StepOutcome;

    // An exit status when the run stops before the source's end.
    std::optional<int> readAll()
    {
        while (!m_source.atEnd() && m_failure.isEmpty()) {
            if (m_seconds > 0 && m_clock.elapsed() > m_seconds * 1000.0)
                break;
            if (!m_eachOnce && !waitForNextRead())
                break;
            const QImage frame = m_source.grabFrame();
            if (frame.isNull() && m_source.isWarmingUp()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                QThread::msleep(20);
                continue;
            }
            ++m_frameNumber;
            if (frame.isNull() && !m_eachOnce) {
                m_failure = ReadingTexts::streamFailure();
                break;
            }
            if (const std::optional<int> status = readFrame(frame))
                return status;
        }
        return std::nullopt;
    }

    // A camera is read at the window's pace; false when the stream failed meanwhile.
    bool waitForNextRead()
    {
        const qint64 until = m_clock.elapsed() + ScanningSession::nextReadInterval(m_lastStepMs, false);
        while (m_clock.elapsed() < until && m_failure.isEmpty()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        return m_failure.isEmpty();
    }

    std::optional<int> readFrame(const QImage& frame)
    {
        ScanningSession::Step step;
        if (!frame.isNull())
            step = m_session.processFrame(frame, m_settings, 20);
        m_session.continueAfterBlankPicture(); // a file never stops the run
        m_lastStepMs = step.elapsedMs;
        const Outcome outcome = frame.isNull() ? Outcome::NoSheet : step.outcome;
        if (!m_eachOnce && (outcome == Outcome::NoSheet || outcome == Outcome::AwaitingAgreement ||
                            outcome == Outcome::CameraFailed))
            return std::nullopt; // a camera between sheets
        const QString line = lineFor(frame, step, outcome);
        if (outcome == Outcome::ServerLost) {
            m_out << line << Qt::endl;
            return 4;
        }
        // The same sheet still before a camera gives the same line: it is not counted again.
        const QString withoutName = line.mid(line.indexOf(QLatin1Char('\t')));
        if (!m_eachOnce && withoutName == m_lastLine)
            return std::nullopt;
        m_lastLine = withoutName;
        ++m_pictures;
        (outcome == Outcome::Stored              ? m_stored
         : outcome == Outcome::StudentNotFound   ? m_notFound
         : outcome == Outcome::NumberUnreadable  ? m_unreadable
         : outcome == Outcome::BookletUnreadable ? m_bookletUnreadable
         : outcome == Outcome::ShapeUnsure       ? m_shapeUnsure
         : outcome == Outcome::NoSheet           ? m_noSheet
                                                 : m_notStored)++;
        m_out << line << Qt::endl;
        return std::nullopt;
    }

    // The picture's line: its name, then the number and what became of the sheet.
    QString lineFor(const QImage& frame, const ScanningSession::Step& step, Outcome outcome)
    {
        QString line;
        QTextStream lineOut(&line);
        const QString name =
            m_eachOnce ? m_source.currentName() : QStringLiteral("kare %1").arg(m_frameNumber);
        lineOut << name << '\t';
        switch (outcome) {
        case Outcome::Stored:
            lineOut << step.studentNumber << "\tbulundu\t" << step.score.bookletType
                    << "\tD=" << step.score.correct << "\tY=" << step.score.wrong
                    << "\tN=" << number2(step.score.net) << "\tPuan=" << number2(step.score.points);
            break;
        case Outcome::StudentNotFound:
            lineOut << step.studentNumber << '\t' << ReadingTexts::studentNotFound(step.studentNumber);
            break;
        case Outcome::NumberUnreadable:
            lineOut << step.reading.number << '\t' << ReadingTexts::numberUnreadable();
            break;
        case Outcome::BookletUnreadable:
            lineOut << step.studentNumber << '\t' << ReadingTexts::bookletUnreadable();
            break;
        case Outcome::ServerLost:
            lineOut << step.studentNumber << '\t' << ReadingTexts::serverLostLabel();
            break;
        case Outcome::AwaitingAgreement: // each picture is read once: never waits
        case Outcome::StoreFailed:
            lineOut << step.studentNumber << "\tkaydedilemedi";
            break;
        case Outcome::ShapeUnsure:
            lineOut << "-\t" << ReadingTexts::shapeUnsure();
            break;
        case Outcome::CameraFailed:
        case Outcome::NoSheet:
            lineOut << "-\toptik form bulunamadı";
            // Why, where the picture or the file tells.
            if (frame.isNull() && !m_source.problem().isEmpty()) {
                lineOut << ": " << m_source.problem();
                m_problems << m_source.problem();
            } else if (m_eachOnce && step.reading.refusal == Refusal::NoContrast) {
                lineOut << ": " << ReadingTexts::blankPage(); // a page of a stack, not a camera
            } else if (!frame.isNull() && step.reading.refusal != Refusal::NoSheet &&
                       step.reading.refusal != Refusal::None) {
                lineOut << ": " << ReadingTexts::guidanceFor(step.reading.refusal);
            }
            break;
        }
        lineOut.flush();
        return line;
    }

    // The summary lines, and the exit status they make.
    int finish()
    {
        // Why a scanner's feed ended early, or a PDF or a stream could not be had.
        if (m_failure.isEmpty() && m_eachOnce && !m_source.problem().isEmpty() &&
            !m_problems.contains(m_source.problem()))
            m_failure = m_source.problem();
        m_source.stop();
        m_out << ReadingTexts::folderSummary(m_pictures, m_stored, m_notFound, m_unreadable, m_noSheet,
                                             m_bookletUnreadable, m_shapeUnsure)
              << Qt::endl;
        m_out << m_session.counterText() << Qt::endl;
        if (!m_failure.isEmpty()) {
            m_err << oneLine(m_failure) << Qt::endl;
            return 6;
        }
        if (!m_problems.isEmpty()) {
            m_err << ReadingTexts::picturesNotStored(m_pictures - m_stored, m_pictures, m_notStored)
                  << Qt::endl;
            return 6;
        }
        const int missing = m_pictures - m_stored;
        if (missing > 0) {
            m_err << ReadingTexts::picturesNotStored(missing, m_pictures, m_notStored) << Qt::endl;
            return 5;
        }
        return 0;
    }

    ScanningSession& m_session;
    FrameSource& m_source;
    const double m_seconds;
    const bool m_eachOnce; // a file's or a feeder's pictures, not a camera's frames
    ReadingSettings m_settings;
    QTextStream m_out{stdout};
    QTextStream m_err{stderr};
    QString m_failure; // why the source failed
    QMetaObject::Connection m_failed;
    QStringList m_problems; // what the source said of pictures it could not give
    QString m_lastLine;     // a camera's same sheet read again is not written again
    QElapsedTimer m_clock;
    qint64 m_lastStepMs = 0;
    int m_frameNumber = 0;
    int m_pictures = 0, m_stored = 0, m_notFound = 0, m_unreadable = 0, m_noSheet = 0, m_notStored = 0,
        m_bookletUnreadable = 0, m_shapeUnsure = 0;
};

} // namespace

int main(int argc, char** argv)
{
    ToolConsole::useUtf8();
    ToolConsole::useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    ScanOptions options;
    if (const std::optional<int> status = readOptions(app.arguments(), options))
        return *status;
    std::unique_ptr<FrameSource> source;
    if (const std::optional<int> status = chooseSource(options, source))
        return *status;

    DataModule dm;
    QObject::connect(&dm, &DataModule::errorOccurred,
                     [](const QString& text) { QTextStream(stderr) << text << Qt::endl; });
    if (const std::optional<int> status = openData(options.dataFolder, dm))
        return *status;
    ScanningSession session(&dm);
    session.setSharedFolder(InstallLayout::sharedFolder(QCoreApplication::applicationDirPath()));
    if (const std::optional<int> status = startSession(session, dm, options))
        return *status;

    if (!source) {
        QStringList files;
        for (const QString& input : std::as_const(options.inputs))
            files << (QFileInfo(input).isDir() ? FolderFrameSource::picturesIn(input) : QStringList{input});
        source = std::make_unique<FolderFrameSource>(files);
    }
    return ScanRun(session, *source, options.seconds).run();
}
