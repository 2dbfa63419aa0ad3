// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "DataSource.h"
#include "DataTable.h"
#include "Query.h"
#include "ServerSettings.h"

#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>

class AutomaticBackups;

// The data module: the one owner of the database connection, a table object per table, the four
// query objects the reports read and the data sources that grids bind to. Screens and sessions
// make tables and queries of their own over the connection, so no window's choice moves another's.
class DataModule : public QObject {
    Q_OBJECT
public:
    explicit DataModule(QObject* parent = nullptr);
    ~DataModule() override;

    // The database file inside the Data folder.
    static QString databaseFileName() { return QStringLiteral("velmora.db"); }

    // Connects to <programFolder>Data, or to the school's server when the Data folder holds server
    // settings, and opens the tables in the start-up order. The first failure is reported with
    // the engine's own text and leaves that table and those after it closed. Returns true when
    // everything opened.
    bool start(const QString& programFolder);
    // The same on a database server.
    bool startOnServer(const ServerSettings& server);
    bool isServer() const { return m_server.has_value(); }
    std::optional<ServerSettings> server() const { return m_server; }
    // A server that stopped answering: true from the first failed statement until reconnect()
    // succeeds. Everything stored before stays on the server.
    bool isConnectionLost() const { return m_connectionLost; }
    // Connects to the server again and reads the open tables and queries anew; true when it answers.
    bool reconnect();
    // The same on a database file elsewhere (the command-line tools' --data).
    bool startOnFile(const QString& databasePath);
    // Opens a damaged database for reading only: nothing is upgraded or written, and every table
    // the engine can still read opens (a failing one reports its error and the others go on).
    bool startReadOnly(const QString& programFolder);
    // The same for a file that failed the engine's check at start: isDamaged() then says so until a
    // start or a reopen puts another file in its place.
    bool startDamaged(const QString& programFolder);
    bool isReadOnly() const { return m_readOnly; }
    // The open file failed its check at start and is read as it stands: a table of it may read
    // fewer rows than were stored, none at all included, without any error.
    bool isDamaged() const { return m_damaged; }
    // The engine's quick check of one table's pages and indexes in the database file; false when it
    // finds a fault or cannot run. A server checks its own: always true there.
    bool tablePassesCheck(const DataTable* table) const;
    // A subject typed in any letter case (Turkish rules: "fizik" is "FİZİK") as the subject list
    // spells it; empty when the list has no such subject.
    QString subjectAsListed(const QString& typed) const;
    // Closes every table and query and the connection, runs `whileClosed` (which may replace the
    // database file), then opens the file again as start does: an earlier layout is upgraded, and
    // the queries that were open run again. The table, query and data source objects stay the same,
    // so the screens bound to them show the new rows. When `whileClosed` fails the file is opened
    // as it was before. True when the file was replaced and everything opened again.
    bool reopen(const std::function<bool()>& whileClosed);
    // The database file the module is connected to (empty before a start and on a server).
    QString currentDatabasePath() const { return m_path; }
    static QString databasePath(const QString& programFolder);
    QString connectionName() const { return m_connection; }

    // A query of the caller's own on the module's connection (owned by `owner`), for statements of
    // a screen or a session: the module's queries below belong to the report data sources, and a
    // statement run on one of them would empty what a report window shows. Errors are reported as
    // the module's own.
    Query* newQuery(QObject* owner);
    // A table object of the caller's own on the module's connection (owned by `owner`, open when
    // the module's table of that name is): a screen's rows, filter and open row are its own, and nothing
    // another screen or the scanning session does moves them. The module closes and opens it with
    // its own tables (reopen, reconnect) and reads it again when another station changed the
    // table. Nullptr for a name the schema does not know.
    DataTable* newTable(QStringView name, QObject* owner);
    // Rows of a table were written through an object of a screen's own (a table of newTable()
    // tells it by itself; a records class tells it after a statement of its own): the module's
    // table object of that name reads them again once the event loop runs, for the windows that
    // still list it (the reading window).
    void tableWritten(QStringView name);

    // The backups taken after work that changed rows (the program's own, set at start; none in the
    // tools, on a server and in most tests).
    void setAutomaticBackups(AutomaticBackups* backups) { m_backups = backups; }
    // A backup after a scanning session or an import that changed rows; nothing without backups.
    void backUpAfterChanges();

    DataTable* table(QStringView name) const; // by table or object name
    const QList<DataTable*>& tablesInOrder() const { return m_tables; }

    // The tables, the queries and the data sources grids bind to. Each keeps the object name
    // ("TAyar", "Query1", "DTSnvTanim" …) that messages and stored designs use. The report
    // module reads the queries; screens and sessions make rows of their own (newTable, newQuery).
    DataTable* settings;
    DataTable* subjects;
    DataTable* students;
    DataTable* branches;
    DataTable* frequencies;
    DataTable* exams;
    DataTable* results;
    DataTable* ygsExams;

    Query* cityList;
    Query* frequencyQuery;
    Query* resultQuery;
    Query* comparisonQuery;

    DataSource* subjectsSource;

signals:
    // Every failure of the connection or of a dataset, with its own text.
    void errorOccurred(const QString& text);
    // The connection was opened again by reopen(); isReadOnly() tells how.
    void reopened();
    // The server stopped answering (once, until reconnected) and answers again.
    void connectionLost();
    void connectionRestored();
    // Another station changed rows of this table; its table object has read them again.
    void changedElsewhere(DataTable* table);

private:
    DataTable* makeTable(const char* name);
    QList<DataTable*> allTables(); // the module's tables, then those made by newTable()
    Query* makeQuery(const char* name);
    DataSource* makeSource(const char* name, Dataset* dataset);
    bool openConnection(const QString& path, bool readOnly);
    bool openServerConnection(const ServerSettings& server);
    bool openTables();
    void useDriver(const QString& driver);
    void listenForChanges();
    void takeChangeNotice(const QString& channel, int source, const QVariant& payload);
    void refreshChangedTables();
    bool openReadOnly(const QString& path);
    void reportEngineError(const QString& text);

    QString m_connection;
    QString m_path;
    AutomaticBackups* m_backups = nullptr;
    QList<DataTable*> m_tables;
    QList<QPointer<DataTable>> m_ownTables; // made by newTable() for screens and sessions
    bool m_readOnly = false;
    bool m_damaged = false;
    std::optional<ServerSettings> m_server;
    bool m_connectionLost = false;
    QSet<QString> m_changedTables; // announced by other stations, read again shortly
    QSet<QString> m_writtenTables; // written here through tables of newTable(), read again
    void refreshWrittenTables();
};
