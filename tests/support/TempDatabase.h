// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/DataModule.h"
#include "data/DatabaseBuilder.h"
#include "data/ServerSettings.h"

#include <QTemporaryDir>

#include <memory>

// A program folder in a temporary directory with a freshly installed database in Data/, and a data
// module started on it.
//
// With VELMORA_TEST_ENGINE=postgres the installed database is a new database on the test server
// named by VELMORA_TEST_PG (see tests/tools/pg-test-server.sh), and Data/ holds the server settings
// that point at it; it is dropped again at the end. A test program run that way without a server
// ends at once with the code CTest counts as skipped.
class TempDatabase {
public:
    explicit TempDatabase(bool install = true);
    ~TempDatabase();

    // True when this run's databases live on the test server.
    static bool onServer();
    // The test server's connection ("host=... port=... user=..."), empty without one.
    static QString serverConnection();
    // The settings of a database on the test server.
    static ServerSettings serverSettings(const QString& database);
    // Runs statements on a database of the test server ("postgres" for its own), on a connection of
    // its own; false at the first that fails, with the engine's text in *error.
    static bool onTestServer(const QString& database, const QStringList& statements,
                             QString* error = nullptr);
    // Stops or starts the test server ("stop", "start"); false without a server.
    static bool controlServer(const QString& command);

    QString programFolder() const { return m_dir.path() + QLatin1Char('/'); }
    QString databasePath() const;
    // The server database of this folder, empty on SQLite.
    QString serverDatabase() const { return m_serverDatabase; }
    // Starts a data module on the folder; false when the start-up reported an error.
    bool start();
    DataModule* dm() const { return m_dm.get(); }
    QStringList errors() const { return m_errors; }
    void stop(); // destroys the data module
    // A trigger that refuses to write a row (event "INSERT" or "UPDATE") where the condition on NEW
    // holds, with the message as the engine's error, in the SQL of the module's engine.
    static QStringList refusingTrigger(const DataModule* dm, const QString& table, const QString& event,
                                       const QString& condition, const QString& message,
                                       const QString& name = QString());
    static QString dropTrigger(const DataModule* dm, const QString& table, const QString& name);
    // The first column of the first row a statement selects (invalid when it selects none or fails).
    static QVariant value(const DataModule* dm, const QString& sql);
    // The first column of every row a statement selects.
    static QStringList values(const DataModule* dm, const QString& sql);

    // Runs the installer over the existing database again.
    DatabaseBuilder::Result installAgain() const;
    // Damages the installation: removes one table from the database (no data module running).
    bool dropTable(const QString& table);
    // Overwrites the first page of a table of an SQLite file with noise, as a failing disk would
    // (no connection to the file may be open).
    static bool damageTable(const QString& databasePath, const QString& table);
    // Sets the cell count of a table's first page to nought, as a torn write of that page would: the
    // table then reads without an error as if it held no rows, and the engine's check fails.
    static bool emptyTablePage(const QString& databasePath, const QString& table);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<DataModule> m_dm;
    QStringList m_errors;
    QString m_serverDatabase;
};
