// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// velmora-report: prepares one report kind from the program's database exactly as the reports
// screen does (the same choices, guards, rows and stored design of the kind) and writes it to a
// file, so that a school can print every class's cards from a script.
//
//   velmora-report [--data DIR] --kind Karne --ders "Fen Bilimleri" --sinav FEN-01 --sube A -o 8A.pdf
//
// Exit status: 0 written, 1 written with template errors, 2 failure, 3 a choice is missing (the
// screen's message is printed).

#include "data/DataModule.h"
#include "data/DataTexts.h"
#include "data/InstallLayout.h"
#include "data/ServerSettings.h"
#include "logic/reports/FrequencyAnalysis.h"
#include "logic/reports/ReportKinds.h"
#include "logic/reports/ReportModule.h"
#include "logic/reports/ReportPreparation.h"
#include "logic/reports/ReportTexts.h"
#include "logic/reports/StoredDesigns.h"
#include "report_engine/Exporters.h"

#include "ToolConsole.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <optional>

namespace {

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// The program folder: DIR itself, or its parent when DIR is the Data folder.
QString programFolder(const QString& dir)
{
    QDir d(dir);
    if (QFileInfo::exists(d.filePath(DataModule::databaseFileName())) ||
        QFileInfo::exists(d.filePath(ServerSettings::fileName())))
        d.cdUp();
    return d.absolutePath() + QLatin1Char('/');
}

// The formats an output file's extension can name.
QStringList fileFormats()
{
    QStringList formats = report::exportFormats();
    formats.removeIf([](const QString& f) { return report::exportSuffix(f) != f; });
    return formats;
}

// The report kinds --kind names.
QStringList kindCodes()
{
    QStringList kinds;
    for (const ReportKinds::Kind& k : ReportKinds::all())
        kinds << QLatin1String(k.code);
    return kinds;
}

// Reads the arguments into cli; an exit status when the tool ends here (help, or wrong arguments).
std::optional<int> readOptions(QCommandLineParser& cli, const QStringList& arguments)
{
    cli.setApplicationDescription(
        QStringLiteral("Prepares a report of the program's database and writes it."));
    const QCommandLineOption help = cli.addHelpOption();
    const QStringList kinds = kindCodes();
    cli.addOptions({
        {QStringLiteral("data"),
         QStringLiteral("Program folder (or its Data folder); default: the program's own data."),
         QStringLiteral("dir")},
        {QStringLiteral("kind"), QStringLiteral("Report kind: %1.").arg(kinds.join(QStringLiteral(", "))),
         QStringLiteral("kind")},
        {QStringLiteral("ders"), QStringLiteral("Subject."), QStringLiteral("name")},
        {QStringLiteral("sinav"), QStringLiteral("Exam code."), QStringLiteral("code")},
        {QStringLiteral("sinif"), QStringLiteral("Class."), QStringLiteral("class")},
        {QStringLiteral("sube"), QStringLiteral("Branch."), QStringLiteral("branch")},
        {QStringLiteral("ogrno"), QStringLiteral("Student number."), QStringLiteral("number")},
        {QStringLiteral("kitapcik"), QStringLiteral("Booklet (default A)."), QStringLiteral("letter"),
         QStringLiteral("A")},
        {QStringLiteral("sira"), QStringLiteral("List order 0..5 (default 4, points); -1 for none."),
         QStringLiteral("n"), QStringLiteral("4")},
        {{QStringLiteral("o"), QStringLiteral("out")},
         QStringLiteral("Output file; its extension picks the format (%1).")
             .arg(fileFormats().join(QStringLiteral(", "))),
         QStringLiteral("file")},
    });
    // Help and errors on the console in UTF-8 (QCommandLineParser::process would write them in
    // Windows' ANSI code page, or into a message box when the tool has no console).
    if (!cli.parse(arguments)) {
        err() << "velmora-report: " << cli.errorText() << "\n";
        return 2;
    }
    if (cli.isSet(help) || cli.isSet(QStringLiteral("help-all"))) {
        QTextStream(stdout) << cli.helpText();
        return 0;
    }
    if (!kinds.contains(cli.value(QStringLiteral("kind"))) || cli.value(QStringLiteral("out")).isEmpty()) {
        err() << "velmora-report: --kind (" << kinds.join(QStringLiteral("|")) << ") and -o are required\n";
        return 2;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    ToolConsole::useUtf8();
    ToolConsole::useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    QCommandLineParser cli;
    if (const std::optional<int> status = readOptions(cli, app.arguments()))
        return *status;
    const QString kind = cli.value(QStringLiteral("kind"));
    const QString out = cli.value(QStringLiteral("out"));

    DataModule dm;
    QStringList dataErrors;
    QObject::connect(&dm, &DataModule::errorOccurred, [&](const QString& text) { dataErrors << text; });
    const QString folder = cli.isSet(QStringLiteral("data"))
                               ? programFolder(cli.value(QStringLiteral("data")))
                               : InstallLayout::dataHome(QCoreApplication::applicationDirPath());
    const QString databaseFile = DataModule::databasePath(folder);
    if (!QFileInfo::exists(ServerSettings::filePath(folder)) && !QFileInfo::exists(databaseFile)) {
        err() << DataTexts::databaseMissing(QDir::toNativeSeparators(databaseFile)) << "\n";
        return 2;
    }
    // A report reads; a database the user may not write is opened for reading only, so that
    // nothing (not even the start's upgrade or journal) tries to write into it.
    const bool onServer = QFileInfo::exists(ServerSettings::filePath(folder));
    const bool writable = onServer || (QFileInfo(databaseFile).isWritable() &&
                                       QFileInfo(QFileInfo(databaseFile).absolutePath()).isWritable());
    if (!(writable ? dm.start(folder) : dm.startReadOnly(folder))) {
        err() << "velmora-report: " << dataErrors.join(QLatin1Char('\n')) << "\n";
        return 2;
    }
    ReportModule rm(&dm);

    ReportSelection s;
    // The subject in any letter case, as the other tools take it ("fizik" is "FİZİK").
    s.subject = cli.value(QStringLiteral("ders"));
    if (!s.subject.isEmpty()) {
        const QString listed = dm.subjectAsListed(s.subject);
        if (listed.isEmpty()) {
            err() << ReportTexts::noSuchSubject(s.subject) << "\n";
            return 3;
        }
        s.subject = listed;
    }
    s.examCode = cli.value(QStringLiteral("sinav"));
    s.className = cli.value(QStringLiteral("sinif"));
    s.branch = cli.value(QStringLiteral("sube"));
    s.studentNumber = cli.value(QStringLiteral("ogrno"));
    s.booklet = cli.value(QStringLiteral("kitapcik"));
    s.order = cli.value(QStringLiteral("sira")).toInt();
    const QString guard = ReportPreparation::guardMessage(kind, s);
    if (!guard.isEmpty()) {
        err() << guard << "\n";
        return 3;
    }
    // As on the screen: the exams narrowed to the subject, positioned on the chosen exam.
    rm.chooseExam(s.subject, s.examCode);

    // The question analysis counts into a table of the database: it needs to write.
    if (kind == QLatin1String("SoruAnaliz") && dm.isReadOnly()) {
        err() << ReportTexts::needsWritableDatabase() << "\n";
        return 2;
    }
    QElapsedTimer clock;
    clock.start();
    QString error, name, problem;
    StoredDesigns::RunState state;
    const bool counted = kind == QLatin1String("SoruAnaliz")
                             ? FrequencyAnalysis(&dm).run(s, &error)
                             : ReportPreparation::prepare(&dm, kind, s, &error);
    if (!counted || !StoredDesigns::prepareRun(rm, kind, &state, &name, &problem, &error)) {
        err() << "velmora-report: " << error << "\n";
        return 2;
    }
    if (!problem.isEmpty())
        err() << problem << "\n";
    const qint64 prepared = clock.elapsed();
    const report::ReportDocument doc = rm.fill(kind);
    const qint64 filled = clock.elapsed();
    for (const report::ReportError& e : doc.errors)
        err() << "error: " << e.object << ": " << e.message << "\n";
    for (const report::TextOverflow& o : doc.overflowingTexts())
        err() << "warning: " << ReportTexts::textDoesNotFit(o.object, o.page) << "\n";
    if (!report::exportDocument(doc, QFileInfo(out).suffix().toLower(), out, &error)) {
        err() << out << ": " << error << "\n";
        return 2;
    }
    err() << kind << " (" << name << "): " << dm.resultQuery->rowCount() << " rows, " << doc.pageCount()
          << " pages; prepared in " << prepared << " ms, filled in " << filled - prepared
          << " ms, written in " << clock.elapsed() - filled << " ms\n";
    return doc.errors.isEmpty() ? 0 : 1;
}
