// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// velmora-render: fills a report template with data and writes it as PDF, pictures or any other
// export format. For development and tests; the program itself uses the engine directly.

#include "shell/MessageDialogs.h"
#include "widgets/Dialogs.h"
#include "screens/reports/ReportPreview.h"
#include "report_engine/Exporters.h"
#include "report_engine/ReportFiller.h"

#include "ToolConsole.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTextStream>

#include <algorithm>

using namespace report;

namespace {

QTextStream& err()
{
    // Built on first use and shared by all messages. QTextStream buffers, and the messages end in
    // a plain newline instead of Qt::endl, so text may reach the console only at exit, when the
    // static is destroyed and flushes.
    static QTextStream s(stderr);
    return s;
}

// "Name=value" into its two halves.
bool splitPair(const QString& arg, QString* name, QString* value)
{
    // Only the first equals sign splits, so a query may hold more of them: "T=SELECT a FROM b
    // WHERE c=1" gives "T" and everything from SELECT on. The test below refuses both a missing
    // sign (-1) and an empty name (0), leaving the outputs untouched; an empty value passes.
    const qsizetype eq = arg.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    *name = arg.left(eq);
    *value = arg.mid(eq + 1);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Without --preview nothing is shown, so no display is needed.
    const bool preview =
        std::any_of(argv + 1, argv + argc, [](const char* a) { return qstrcmp(a, "--preview") == 0; });
    ToolConsole::useUtf8();
    // The platform plugin is chosen while QApplication is constructed, so this has to come first.
    // That is why --preview is looked for in the raw argv: the parser runs only after the
    // application exists.
    if (!preview)
        ToolConsole::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Fills a report template and writes the result."));
    cli.addHelpOption();
    cli.addOptions({
        {{QStringLiteral("t"), QStringLiteral("template")},
         QStringLiteral("Template file (JSON)."),
         QStringLiteral("file")},
        {QStringLiteral("csv"), QStringLiteral("Dataset from a CSV file, as Name=file. Repeatable."),
         QStringLiteral("Name=file")},
        {QStringLiteral("db"), QStringLiteral("SQLite database for --sql."), QStringLiteral("file")},
        {QStringLiteral("sql"), QStringLiteral("Dataset from a query on --db, as Name=SELECT... Repeatable."),
         QStringLiteral("Name=query")},
        {{QStringLiteral("o"), QStringLiteral("out")},
         QStringLiteral(
             "Output file; its extension picks the format (pdf, png, jpg, bmp, tiff, html, csv, txt, "
             "xlsx, odt)."),
         QStringLiteral("file")},
        {QStringLiteral("timeout"), QStringLiteral("Script time limit in ms (default 2000)."),
         QStringLiteral("ms")},
        {QStringLiteral("preview"), QStringLiteral("Show the filled report in the preview window.")},
    });
    // Handles --help and unknown options by ending the process itself, so the code below sees only
    // arguments that parsed.
    cli.process(app);
    if (!cli.isSet(QStringLiteral("template")) || (!cli.isSet(QStringLiteral("out")) && !preview)) {
        err() << "velmora-render: --template and --out (or --preview) are required\n";
        return 2;
    }

    QFile file(cli.value(QStringLiteral("template")));
    if (!file.open(QIODevice::ReadOnly)) {
        err() << file.fileName() << ": " << file.errorString() << "\n";
        return 2;
    }
    ReportTemplate t;
    QString error;
    if (!t.load(file.readAll(), &error)) {
        err() << file.fileName() << ": " << error << "\n";
        return 2;
    }

    QVector<ReportDataset> datasets;
    for (const QString& arg : cli.values(QStringLiteral("csv"))) {
        QString name, path;
        ReportDataset ds;
        if (!splitPair(arg, &name, &path) || !ReportDataset::fromCsv(name, path, &ds, &error)) {
            // splitPair sets no error text, so an empty error means the argument's form was wrong;
            // otherwise the text came from loading the file.
            err() << "--csv " << arg << ": "
                  << (error.isEmpty() ? QStringLiteral("expected Name=file") : error) << "\n";
            return 2;
        }
        datasets << ds;
    }
    if (cli.isSet(QStringLiteral("sql"))) {
        // fromSql below finds this connection by the name "render", not through db, so the two
        // strings must stay equal. The database is opened only when there is a query to run.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("render"));
        db.setDatabaseName(cli.value(QStringLiteral("db")));
        if (!db.open()) {
            err() << "--db: the database cannot be opened\n";
            return 2;
        }
        for (const QString& arg : cli.values(QStringLiteral("sql"))) {
            QString name, query;
            ReportDataset ds;
            if (!splitPair(arg, &name, &query) ||
                !ReportDataset::fromSql(name, QStringLiteral("render"), query, &ds, &error)) {
                err() << "--sql " << arg << ": "
                      << (error.isEmpty() ? QStringLiteral("expected Name=query") : error) << "\n";
                return 2;
            }
            datasets << ds;
        }
    }

    FillOptions options;
    if (cli.isSet(QStringLiteral("timeout")))
        options.scriptTimeoutMs = cli.value(QStringLiteral("timeout")).toInt();
    QElapsedTimer clock;
    clock.start();
    const ReportDocument doc = ReportFiller(t, datasets, options).fill();
    // The clock keeps running, so this is a mark on it that the last message subtracts: 900 here
    // and 1200 there print as 900 and 300.
    const qint64 filled = clock.elapsed();
    // Errors found while filling do not stop the run: the document is still shown or exported, and
    // only the exit status turns to 1.
    for (const ReportError& e : doc.errors)
        err() << "error: " << e.object << ": " << e.message << "\n";

    if (preview) {
        MessageDialogs messages;
        ReportPreview window(doc, messages);
        // A new page setup fills the whole report again from a copy of the template, so t keeps
        // its own page. The lambda holds t, datasets and options by reference, which works because
        // they outlive the window.
        window.setRepaginate(t.page, [&](const PageSetup& page) {
            ReportTemplate other = t;
            other.page = page;
            return ReportFiller(other, datasets, options).fill();
        });
        window.exec();
        if (!cli.isSet(QStringLiteral("out")))
            return doc.errors.isEmpty() ? 0 : 1;
    }
    const QString out = cli.value(QStringLiteral("out"));
    // The format is the text after the last dot in lower case: "cards.v2.PDF" is exported as
    // "pdf".
    if (!exportDocument(doc, QFileInfo(out).suffix().toLower(), out, &error)) {
        err() << out << ": " << error << "\n";
        return 2;
    }
    err() << doc.pageCount() << " pages, filled in " << filled << " ms, written in "
          << clock.elapsed() - filled << " ms\n";
    return doc.errors.isEmpty() ? 0 : 1;
}
