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

#include <QCoreApplication>
#include <QTextStream>

namespace {

const char* const usageText = "usage: velmora-makedb <database file> <seed folder>\n"
                              "       velmora-makedb --sunucu <sunucu.ini> <seed folder>\n";

} // namespace

int main(int argc, char* argv[])
{
    ToolConsole::useUtf8();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() == 2 && (args[1] == QLatin1String("--help") || args[1] == QLatin1String("-h"))) {
        QTextStream(stdout) << usageText;
        return 0;
    }
    const bool onServer = args.size() == 4 && args[1] == QLatin1String("--sunucu");
    if (args.size() != 3 && !onServer) {
        err << usageText;
        return 2;
    }
    std::optional<ServerSettings> server;
    if (onServer) {
        QString error;
        server = ServerSettings::readFile(args[2], &error);
        if (!server || !error.isEmpty()) {
            err << "velmora-makedb: " << (error.isEmpty() ? args[2] + QStringLiteral(": not found") : error)
                << '\n';
            return 2;
        }
    }
    const QString target = onServer ? server->description() : args[1];
    const QString seeds = args.last();
    // The settings record is written with its defaults too, so that reading works before the
    // settings screen was ever opened; an existing record is left as it is.
    const DatabaseBuilder::Result r = onServer ? ShippedDatabase::makeOnServer(*server, seeds)
                                               : ShippedDatabase::make(args[1], seeds);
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
