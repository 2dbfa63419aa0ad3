// Scores sheet pictures into the results without a window, through the same scanning session as
// the reading window: the subject's students get their result rows as "TARAMAYI BAŞLAT" gives
// them, then every picture is read, looked up, scored and stored. For schools with a document
// scanner, and for scripts.
//
//   velmora-scan [--data DIR] --ders SUBJECT --sinav CODE FOLDER_OR_FILES...
//
// DIR is the Data folder (default: the program's own, beside it or in the user's data folder). One
// line per picture: file, number, whether the student was found, booklet, D, Y, N and Puan; then a
// summary. The exit statuses are listed by --help.
#include "data/DataModule.h"
#include "data/DataTexts.h"
#include "data/DisplayFormats.h"
#include "data/InstallLayout.h"
#include "data/IntegrityCheck.h"
#include "data/ServerSettings.h"
#include "reading/FolderFrameSource.h"
#include "reading/ReadingTexts.h"
#include "reading/ScanningSession.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

namespace {

const char* const usageText =
    "usage: velmora-scan [--data DIR] --ders SUBJECT --sinav CODE FOLDER_OR_FILES...\n";

const char* const helpText =
    "Scores answer-sheet pictures into the results of an exam, as the reading window does.\n"
    "\n"
    "  --data DIR      the Data folder (default: the program's own)\n"
    "  --ders SUBJECT  the subject, in any letter case (\"fizik\" finds \"FİZİK\")\n"
    "  --sinav CODE    the exam code\n"
    "\n"
    "Exit status:\n"
    "  0  every picture's result was stored\n"
    "  1  the subject, the exam, its answer key or its students are missing\n"
    "  2  wrong arguments\n"
    "  3  the database cannot be opened, or it is damaged (nothing is written into it)\n"
    "  4  the connection to the school's server was lost (the run stops)\n"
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
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The program's own data folder unless one is named.
    QString dataFolder =
        InstallLayout::dataHome(QCoreApplication::applicationDirPath()) + QStringLiteral("Data");
    QString subject;
    QString examCode;
    QStringList inputs;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            QTextStream(stdout) << usageText << '\n' << helpText;
            return 0;
        }
        if ((a == QLatin1String("--data") || a == QLatin1String("--ders") || a == QLatin1String("--sinav")) &&
            i + 1 < args.size()) {
            (a == QLatin1String("--data")   ? dataFolder
             : a == QLatin1String("--ders") ? subject
                                            : examCode) = args[++i];
        } else if (a.startsWith(QLatin1String("--"))) {
            return usage();
        } else {
            inputs << a;
        }
    }
    if (subject.isEmpty() && examCode.isEmpty() && inputs.isEmpty())
        return usage();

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

    QStringList files;
    for (const QString& input : inputs)
        files << (QFileInfo(input).isDir() ? FolderFrameSource::picturesIn(input) : QStringList{input});
    const ReadingSettings settings = session.settingsFromTable(0, 0);
    int stored = 0, notFound = 0, unreadable = 0, noSheet = 0, notStored = 0, bookletUnreadable = 0,
        shapeUnsure = 0;
    for (const QString& file : files) {
        const QImage frame = FolderFrameSource::loadPicture(file);
        ScanningSession::Step step;
        if (!frame.isNull())
            step = session.processFrame(frame, settings, 20);
        session.continueAfterBlankPicture(); // a file never stops the run
        out << QFileInfo(file).fileName() << '\t';
        using O = ScanningSession::StepOutcome;
        switch (frame.isNull() ? O::NoSheet : step.outcome) {
        case O::Stored:
            ++stored;
            out << step.studentNumber << "\tbulundu\t" << step.score.KT << "\tD=" << step.score.D
                << "\tY=" << step.score.Y << "\tN=" << number2(step.score.N)
                << "\tPuan=" << number2(step.score.Puan);
            break;
        case O::StudentNotFound:
            ++notFound;
            out << step.studentNumber << '\t' << ReadingTexts::studentNotFound(step.studentNumber);
            break;
        case O::NumberUnreadable:
            ++unreadable;
            out << step.reading.number << '\t' << ReadingTexts::numberUnreadable();
            break;
        case O::BookletUnreadable:
            ++bookletUnreadable;
            out << step.studentNumber << '\t' << ReadingTexts::bookletUnreadable();
            break;
        case O::ServerLost:
            out << step.studentNumber << '\t' << ReadingTexts::serverLostLabel() << Qt::endl;
            return 4;
        case O::AwaitingAgreement: // each picture is read once: never waits
        case O::StoreFailed:
            ++notStored;
            out << step.studentNumber << "\tkaydedilemedi";
            break;
        case O::ShapeUnsure:
            ++shapeUnsure;
            out << "-\t" << ReadingTexts::shapeUnsure();
            break;
        case O::CameraFailed:
        case O::NoSheet:
            ++noSheet;
            out << "-\toptik form bulunamadı";
            // Why, where the picture tells.
            if (!frame.isNull() && step.reading.refusal != Refusal::NoSheet && step.reading.refusal != Refusal::None)
                out << ": " << ReadingTexts::guidanceFor(step.reading.refusal);
            break;
        }
        out << Qt::endl;
    }
    out << ReadingTexts::folderSummary(int(files.size()), stored, notFound, unreadable, noSheet,
                                       bookletUnreadable, shapeUnsure)
        << Qt::endl;
    out << session.counterText() << Qt::endl;
    const int missing = int(files.size()) - stored;
    if (missing > 0) {
        err << ReadingTexts::picturesNotStored(missing, int(files.size()), notStored) << Qt::endl;
        return 5;
    }
    return 0;
}
