// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TempDatabase.h"

#include "data/DatabaseBuilder.h"
#include "data/ServerSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

// The code CTest reads as "skipped" (SKIP_RETURN_CODE of the server runs).
constexpr int skippedCode = 77;

// An unset variable and one with nothing but blanks both come back empty, so isEmpty() covers
// both.
QString setting(const char* name)
{
    return qEnvironmentVariable(name).trimmed();
}

// A run on the server without one to use is skipped as a whole, before any test starts.
const bool serverChecked = [] {
    if (setting("VELMORA_TEST_ENGINE") == QLatin1String("postgres") && setting("VELMORA_TEST_PG").isEmpty()) {
        std::fprintf(stderr, "VELMORA_TEST_PG is not set: no PostgreSQL server for this run (skipped)\n");
        std::exit(skippedCode);
    }
    return true;
}();

// Reads the connection text as key=value words, such as "host=db port=5433 user=tester". Words
// with other keys are ignored, and a value cannot contain a space, because the text is split
// there.
ServerSettings testServer(const QString& database)
{
    ServerSettings s;
    for (const QString& part : TempDatabase::serverConnection().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = part.section(QLatin1Char('='), 0, 0);
        // Takes everything after the first "=", so a value may contain that character itself.
        const QString value = part.section(QLatin1Char('='), 1);
        if (key == QLatin1String("host"))
            s.host = value;
        else if (key == QLatin1String("port"))
            s.port = value.toInt();
        else if (key == QLatin1String("user"))
            s.user = value;
    }
    s.database = database;
    return s;
}

// Runs statements on a database of the test server, on a connection of its own.
bool onServer(const QString& database, const QStringList& statements, QString* error = nullptr)
{
    // The name carries the database, which keeps connections to different databases apart.
    const QString connection = QStringLiteral("test-server:") + database;
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        testServer(database).applyTo(db);
        ok = db.open();
        // Stops at the first statement that fails. There is no transaction around them, so the
        // earlier ones stay done. An empty list just tests whether the database can be opened.
        for (const QString& sql : statements) {
            if (!ok)
                break;
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok && error)
                *error = q.lastError().text();
        }
        if (!db.isOpen() && error)
            *error = db.lastError().text();
        db.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery of a connection alive when it is removed, hence the
    // block above that ends their lives first.
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

// Together with the process id this keeps database names apart, within one test program and
// between programs running at the same time.
std::atomic<int> g_databases{0};

} // namespace

ServerSettings TempDatabase::serverSettings(const QString& database)
{
    return testServer(database);
}

bool TempDatabase::onTestServer(const QString& database, const QStringList& statements, QString* error)
{
    // The leading :: picks the file's own function. Without it the name would find the member
    // onServer(), which takes no arguments.
    return ::onServer(database, statements, error);
}

bool TempDatabase::onServer()
{
    return serverChecked && setting("VELMORA_TEST_ENGINE") == QLatin1String("postgres");
}

QString TempDatabase::serverConnection()
{
    return setting("VELMORA_TEST_PG");
}

// Waits for the control program to end and passes the command as its single argument. False when
// no program is set, when it cannot be run or when it ends with a code other than 0.
bool TempDatabase::controlServer(const QString& command)
{
    const QString control = setting("VELMORA_TEST_PG_CONTROL");
    return !control.isEmpty() && QProcess::execute(control, {command}) == 0;
}

// Failures are reported through qFail, as a constructor has no result. Without install nothing is
// created and m_serverDatabase stays empty, so the other methods treat the database as an SQLite
// file.
TempDatabase::TempDatabase(bool install)
{
    if (!install)
        return;
    if (onServer()) {
        // Process 4711 names its first database velmora_t4711_1. The name is set before the
        // database exists, so the destructor tries to drop it even after a failed creation.
        m_serverDatabase =
            QStringLiteral("velmora_t%1_%2").arg(QCoreApplication::applicationPid()).arg(++g_databases);
        QString error;
        const ServerSettings server = testServer(m_serverDatabase);
        // The new database cannot be connected to yet, so the statement runs from "postgres".
        // template0 allows an encoding that differs from the server's default. The settings are
        // then written to the folder that start() hands to the data module.
        if (!::onServer(QStringLiteral("postgres"),
                        {QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'")
                             .arg(m_serverDatabase)},
                        &error) ||
            !server.write(programFolder())) {
            QTest::qFail(qPrintable(QStringLiteral("server database not created: ") + error), __FILE__,
                         __LINE__);
            return;
        }
        const auto result = DatabaseBuilder::installOnServer(server, QStringLiteral(VELMORA_SEED_DIR));
        if (!result.ok)
            QTest::qFail(qPrintable(QStringLiteral("database install failed: ") + result.error), __FILE__,
                         __LINE__);
        return;
    }
    const auto result = DatabaseBuilder::install(databasePath(), QStringLiteral(VELMORA_SEED_DIR));
    if (!result.ok)
        QTest::qFail(qPrintable(QStringLiteral("database install failed: ") + result.error), __FILE__,
                     __LINE__);
}

TempDatabase::~TempDatabase()
{
    // The data module has to go before the database it works on is dropped.
    stop();
    // IF EXISTS covers a creation that failed, and FORCE ends sessions still connected, which
    // would otherwise block the drop.
    if (!m_serverDatabase.isEmpty())
        ::onServer(QStringLiteral("postgres"),
                   {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_serverDatabase)});
}

// Returns the statements without running them. SQLite takes the condition and the error in the
// trigger itself, while PostgreSQL needs a function first and then a trigger that calls it.
// Condition and message are put into the SQL as they are, so the condition must suit the engine in
// use and a single quote in the message must be doubled.
QStringList TempDatabase::refusingTrigger(const DataModule* dm, const QString& table, const QString& event,
                                          const QString& condition, const QString& message,
                                          const QString& named)
{
    static int made = 0;
    // Unnamed triggers are numbered through the whole test program: refuse1, refuse2 and so on.
    // Pass a name when the trigger is to be dropped later.
    const QString name = named.isEmpty() ? QStringLiteral("refuse%1").arg(++made) : named;
    if (!dm->isServer())
        return {
            QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN SELECT RAISE(ABORT, '%5'); END")
                .arg(name, event, table, condition, message)};
    return {QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN IF %2 THEN "
                           "RAISE EXCEPTION '%3'; END IF; RETURN NEW; END $f$")
                .arg(name, condition, message),
            QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
                .arg(name, event, table)};
}

// A trigger name belongs to its table in PostgreSQL, so the table has to be given there; SQLite
// finds it by name alone.
QString TempDatabase::dropTrigger(const DataModule* dm, const QString& table, const QString& name)
{
    return dm->isServer() ? QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table)
                          : QStringLiteral("DROP TRIGGER %1").arg(name);
}

// An invalid QVariant means that the statement failed or selected no row.
QVariant TempDatabase::value(const DataModule* dm, const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database(dm->connectionName()));
    return q.exec(sql) && q.next() ? q.value(0) : QVariant();
}

QStringList TempDatabase::values(const DataModule* dm, const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database(dm->connectionName()));
    QStringList out;
    // The error text becomes the single entry, so a comparison in a test shows why the statement
    // failed.
    if (!q.exec(sql))
        out << q.lastError().text();
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Repeats the installation on the same database the constructor used, but returns the result
// instead of failing the test, so the caller can judge it.
DatabaseBuilder::Result TempDatabase::installAgain() const
{
    if (!m_serverDatabase.isEmpty())
        return DatabaseBuilder::installOnServer(testServer(m_serverDatabase),
                                                QStringLiteral(VELMORA_SEED_DIR));
    return DatabaseBuilder::install(databasePath(), QStringLiteral(VELMORA_SEED_DIR));
}

QString TempDatabase::databasePath() const
{
    return m_dir.filePath(QStringLiteral("Data/") + DataModule::databaseFileName());
}

// Can be called again: the running data module is ended, the old errors are forgotten and a new
// module opens the same folder.
bool TempDatabase::start()
{
    stop();
    m_errors.clear();
    m_dm = std::make_unique<DataModule>();
    // Connected before the start, so that errors raised while starting are collected too.
    QObject::connect(m_dm.get(), &DataModule::errorOccurred,
                     [this](const QString& text) { m_errors << text; });
    return m_dm->start(programFolder());
}

// Works on a connection of its own, so no data module has to be running. The table name goes into
// the statement unquoted.
bool TempDatabase::dropTable(const QString& table)
{
    if (!m_serverDatabase.isEmpty())
        return ::onServer(m_serverDatabase, {QStringLiteral("DROP TABLE ") + table});
    const QString connection = QStringLiteral("drop:") + databasePath();
    bool dropped = false;
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        raw.setDatabaseName(databasePath());
        dropped = raw.open() && QSqlQuery(raw).exec(QStringLiteral("DROP TABLE ") + table);
        raw.close();
    }
    // As in onServer(), the block above has to end first so that the connection is no longer in
    // use.
    QSqlDatabase::removeDatabase(connection);
    return dropped;
}

namespace {

// The first page of a table and the page size of an SQLite file (no connection to it may be open);
// page 0 when either cannot be read.
struct TablePage {
    int page = 0;
    int pageSize = 0;
};

// Asks SQLite itself where the table starts, then closes the connection so that the callers can
// change the file directly.
TablePage tablePage(const QString& databasePath, const QString& table)
{
    const QString connection = QStringLiteral("damage:") + databasePath;
    TablePage found;
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        raw.setDatabaseName(databasePath);
        if (raw.open()) {
            QSqlQuery q(raw);
            if (q.exec(QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name = '%1'").arg(table)) &&
                q.next())
                found.page = q.value(0).toInt();
            if (q.exec(QStringLiteral("PRAGMA page_size")) && q.next())
                found.pageSize = q.value(0).toInt();
        }
        raw.close();
    }
    QSqlDatabase::removeDatabase(connection);
    // Page 1 holds the file header and the schema, and a view has root page 0, so anything below 2
    // is refused.
    if (found.page < 2 || found.pageSize <= 0)
        found.page = 0;
    return found;
}

} // namespace

// Overwrites the table's first page with a fixed pattern and leaves the other pages as they are.
// Pages count from 1, so page 5 with 4096 bytes starts at 4 * 4096 = 16384; the cast to qint64
// keeps the product from overflowing in large files.
bool TempDatabase::damageTable(const QString& databasePath, const QString& table)
{
    const TablePage at = tablePage(databasePath, table);
    QFile file(databasePath);
    if (at.page == 0 || !file.open(QIODevice::ReadWrite) || !file.seek(qint64(at.page - 1) * at.pageSize))
        return false;
    QByteArray noise(at.pageSize, '\0');
    // The pattern starts with 11, which is no b-tree page type, so SQLite takes the page as
    // corrupt. The next byte is 48.
    for (int i = 0; i < at.pageSize; ++i)
        noise[i] = char((i * 37 + 11) & 0xff);
    return file.write(noise) == at.pageSize;
}

// Sets the cell count to zero and leaves the rest of the page as it is, so the table reads as
// having no rows instead of as corrupt.
bool TempDatabase::emptyTablePage(const QString& databasePath, const QString& table)
{
    const TablePage at = tablePage(databasePath, table);
    QFile file(databasePath);
    // A b-tree page's header holds its type in byte 0 and the number of cells in bytes 3 and 4; only
    // a leaf page (type 13) loses its rows this way.
    if (at.page == 0 || !file.open(QIODevice::ReadWrite) || !file.seek(qint64(at.page - 1) * at.pageSize))
        return false;
    const QByteArray header = file.read(5);
    // A page that already has no cells is refused as well, so true means that there were rows to
    // lose.
    if (header.size() != 5 || header.at(0) != char(13) || (header.at(3) == 0 && header.at(4) == 0))
        return false;
    // Reading the header moved the position, so it seeks again, to the count: 16384 + 3 = 16387
    // for page 5 with 4096 bytes.
    return file.seek(qint64(at.page - 1) * at.pageSize + 3) && file.write(QByteArray(2, '\0')) == 2;
}

void TempDatabase::stop()
{
    // Does nothing when no data module is running. The collected errors stay until the next
    // start().
    m_dm.reset();
}
