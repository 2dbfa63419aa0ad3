// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Creates the database an installation ships, or completes an existing one without touching its
// rows: velmora-makedb <database file> <seed folder>
// On a school's server, named by a server settings file (sunucu.ini; the database itself is made
// empty by the server's administrator): velmora-makedb --sunucu <sunucu.ini> <seed folder>
#include "data/ServerSettings.h"
#include "logic/settings/ShippedDatabase.h"

#include "ToolConsole.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

const QString usageText = QStringLiteral("usage: velmora-makedb <database file> <seed folder>\n"
                                         "       velmora-makedb --sunucu <sunucu.ini> <seed folder>\n");

} // namespace

int main(int argc, char* argv[])
{
    ToolConsole::useUtf8();
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption serverOption(QStringLiteral("sunucu"), QString(), QStringLiteral("sunucu.ini"));
    parser.addOption(serverOption);
    if (const std::optional<int> status = ToolConsole::parseArguments(parser, app.arguments(), usageText))
        return *status;
    const bool onServer = parser.isSet(serverOption);
    const QStringList args = parser.positionalArguments(); // the database file (not on a server), the seeds
    if (args.size() != (onServer ? 1 : 2))
        return ToolConsole::wrongArguments(usageText);
    QTextStream err(stderr);
    std::optional<ServerSettings> server;
    if (onServer) {
        QString error;
        const QString serverFile = parser.value(serverOption);
        server = ServerSettings::readFile(serverFile, &error);
        if (!server || !error.isEmpty()) {
            err << "velmora-makedb: "
                << (error.isEmpty() ? serverFile + QStringLiteral(": not found") : error) << '\n';
            return 2;
        }
    }
    const QString target = onServer ? server->description() : args.first();
    const QString seeds = args.last();
    // The settings record is written with its defaults too, so that reading works before the
    // settings screen was ever opened; an existing record is left as it is.
    const DatabaseBuilder::Result r =
        onServer ? ShippedDatabase::makeOnServer(*server, seeds) : ShippedDatabase::make(args.first(), seeds);
    if (!r.ok) {
        err << "velmora-makedb: " << r.error << '\n';
        return 1;
    }
    if (r.tablesCreated > 0)
        QTextStream(stdout) << "velmora-makedb: " << r.tablesCreated << " tables created in " << target
                            << '\n';
    if (r.duplicatesRemoved > 0) // the newest read row of each student and exam was kept
        QTextStream(stdout) << "velmora-makedb: " << r.duplicatesRemoved
                            << " duplicate result rows removed\n";
    return 0;
}
