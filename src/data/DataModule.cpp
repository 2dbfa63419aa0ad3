// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DataModule.h"

#include "AutomaticBackups.h"
#include "BackupTexts.h"
#include "DataTexts.h"
#include "DatabaseEngine.h"
#include "SchemaUpgrade.h"
#include "TurkishCollation.h"
#include "TurkishText.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QUrl>

#include <atomic>

namespace {
std::atomic<int> g_connectionCounter{0}; // stations may live on threads of their own (tests, benchmark)
}

DataModule::DataModule(QObject* parent)
    : QObject(parent)
    , m_connection(QStringLiteral("Data%1").arg(++g_connectionCounter))
{
    setObjectName(QStringLiteral("DM"));
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);

    settings = makeTable("Ayar");
    subjects = makeTable("Dersler");
    students = makeTable("Ogrenci");
    makeTable("RAPOR");
    branches = makeTable("Brans");
    makeTable("YGSFORMUL");
    frequencies = makeTable("Frekans");
    makeTable("ilkod");
    exams = makeTable("SnvTanim");
    results = makeTable("SnvSonuc");
    ygsExams = makeTable("YGSSNV");
    makeTable("YGSSNVFORMUL");
    makeTable("YGSSONUC");

    cityList = makeQuery("Qilkod");
    frequencyQuery = makeQuery("QFrekans");
    resultQuery = makeQuery("Query1");
    comparisonQuery = makeQuery("QCompare");

    subjectsSource = makeSource("DTDers", subjects);
}

DataModule::~DataModule()
{
    // The datasets go first; then the connection can be closed and forgotten.
    const auto children = findChildren<Dataset*>(Qt::FindDirectChildrenOnly);
    // Left to QObject, the children would be deleted only after this body, when the connection is
    // already gone.
    for (Dataset* d : children)
        delete d;
    {
        // The braces end this handle before removeDatabase(), which expects no copy of the
        // connection to be left.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

DataTable* DataModule::makeTable(const char* name)
{
    const Schema::Table* def = Schema::table(QString::fromLatin1(name));
    Q_ASSERT(def);
    auto* t = new DataTable(*def, m_connection, this);
    connect(t, &Dataset::errorOccurred, this, &DataModule::reportEngineError);
    m_tables << t;
    return t;
}

Query* DataModule::makeQuery(const char* name)
{
    for (const Schema::Query& def : Schema::queries()) {
        if (qstrcmp(def.object, name) == 0) {
            auto* q = new Query(def, m_connection, this);
            connect(q, &Dataset::errorOccurred, this, &DataModule::reportEngineError);
            return q;
        }
    }
    // Reached only with a name missing from the schema, so each name used in the constructor needs
    // its definition there.
    Q_UNREACHABLE();
}

// The query belongs to owner. The destructor and reopen() handle only direct children of this
// object, so a query with another owner is neither deleted nor closed by them.
Query* DataModule::newQuery(QObject* owner)
{
    // The definition without declared fields: every column keeps the type the engine reports.
    auto* q = new Query(resultQuery->definition(), m_connection, owner);
    connect(q, &Dataset::errorOccurred, this, &DataModule::reportEngineError);
    return q;
}

DataTable* DataModule::newTable(QStringView name, QObject* owner)
{
    const Schema::Table* def = Schema::table(name);
    if (!def)
        return nullptr;
    auto* t = new DataTable(*def, m_connection, owner);
    connect(t, &Dataset::errorOccurred, this, &DataModule::reportEngineError);
    connect(t, &DataTable::written, this,
            [this, t] { tableWritten(QString::fromLatin1(t->definition().name)); });
    m_ownTables.removeAll(nullptr);
    m_ownTables << t;
    // Opened as far as the start got: a table that failed to open stays closed here too, and
    // reports so on its first use.
    if (const DataTable* module = table(QString::fromLatin1(def->name)); module && module->isOpen())
        t->open();
    return t;
}

void DataModule::tableWritten(QStringView name)
{
    const bool first = m_writtenTables.isEmpty();
    m_writtenTables.insert(name.toString());
    // An import posting row after row has the module's table read once, after it.
    if (first)
        QTimer::singleShot(0, this, &DataModule::refreshWrittenTables);
}

void DataModule::refreshWrittenTables()
{
    const QSet<QString> names = std::exchange(m_writtenTables, {});
    for (const QString& name : names) {
        DataTable* t = table(name);
        if (!t || !t->isOpen())
            continue;
        if (t->isEditing()) { // a row open on the module's table is not disturbed
            if (m_writtenTables.isEmpty())
                QTimer::singleShot(500, this, &DataModule::refreshWrittenTables);
            m_writtenTables.insert(name);
            continue;
        }
        t->refresh();
    }
}

QList<DataTable*> DataModule::allTables()
{
    m_ownTables.removeAll(nullptr);
    QList<DataTable*> all = m_tables;
    for (const QPointer<DataTable>& t : std::as_const(m_ownTables))
        all << t.data();
    return all;
}

DataSource* DataModule::makeSource(const char* name, Dataset* dataset)
{
    return new DataSource(QLatin1String(name), dataset, this);
}

void DataModule::backUpAfterChanges()
{
    if (m_backups)
        m_backups->backUp();
}

QString DataModule::databasePath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Data/") + databaseFileName());
}

void DataModule::reportEngineError(const QString& text)
{
    if (m_server) {
        // A server that went away is told once, in words; the statements failing after it are not.
        if (m_connectionLost)
            return;
        // Asked only after a statement has failed: the first failure on a dead connection sets the
        // flag, and the test above then silences those that follow until reconnect() or a new
        // opening clears it.
        if (DatabaseEngine::connectionLost(QSqlDatabase::database(m_connection, false))) {
            m_connectionLost = true;
            // The dead connection is closed once the statement on the stack is done with it: its
            // socket would otherwise wake the event loop without end.
            QTimer::singleShot(0, this, [this] {
                // A reconnect may have come first; the fresh connection must then stay open.
                if (m_connectionLost)
                    QSqlDatabase::database(m_connection, false).close();
            });
            emit errorOccurred(DataTexts::serverLost(m_server->description()));
            emit connectionLost();
            return;
        }
    }
    emit errorOccurred(BackupTexts::engineError(text));
}

bool DataModule::start(const QString& programFolder)
{
    QString error;
    const std::optional<ServerSettings> server = ServerSettings::read(programFolder, &error);
    // Faulty server settings end the start here; they do not lead to the local file being opened
    // instead.
    if (!error.isEmpty()) {
        reportEngineError(error);
        return false;
    }
    if (server)
        return startOnServer(*server);
    return startOnFile(databasePath(programFolder));
}

void DataModule::useDriver(const QString& driver)
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.driverName() == driver)
            return;
        db.close();
    }
    // The datasets were made with this name, so the new driver must take it over; the handle above
    // has ended by now, as the removal requires.
    QSqlDatabase::removeDatabase(m_connection);
    QSqlDatabase::addDatabase(driver, m_connection);
}

bool DataModule::openServerConnection(const ServerSettings& server)
{
    useDriver(DatabaseEngine::driverName(DatabaseEngine::Kind::Postgres));
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    db.close();
    m_readOnly = false;
    m_path.clear();
    m_server = server;
    m_connectionLost = false;
    server.applyTo(db);
    if (!db.open()) {
        // Not sent through reportEngineError(): m_server is already set, and a connection that
        // never opened could be taken for one that was lost.
        emit errorOccurred(BackupTexts::engineError(db.lastError().text().trimmed() + QStringLiteral("\n") +
                                                    server.description()));
        return false;
    }
    return true;
}

bool DataModule::startOnServer(const ServerSettings& server)
{
    m_damaged = false;
    if (!openServerConnection(server))
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    const SchemaUpgrade::Result upgraded = SchemaUpgrade::upgrade(db, SchemaUpgrade::Tables::LeaveMissing);
    if (!upgraded.ok) {
        reportEngineError(upgraded.fromVersion > Schema::Version ? upgraded.error
                                                                 : DataTexts::upgradeFailed(upgraded.error));
        return false;
    }
    listenForChanges();
    return openTables();
}

bool DataModule::reconnect()
{
    if (!m_server)
        return true;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
        if (!db.open())
            return false;
    }
    m_connectionLost = false;
    listenForChanges();
    for (DataTable* t : allTables()) {
        if (t->isEditing())
            t->cancel();
        if (t->isOpen())
            t->refresh();
        else
            t->open();
    }
    emit connectionRestored();
    return !m_connectionLost;
}

void DataModule::listenForChanges()
{
    QSqlDriver* driver = QSqlDatabase::database(m_connection, false).driver();
    if (!driver)
        return;
    // reconnect() comes here again with the same driver object, and a second connection would
    // handle each notice twice.
    disconnect(driver, &QSqlDriver::notification, this, nullptr);
    if (driver->subscribeToNotification(QLatin1String(DatabaseEngine::changeChannel)))
        connect(driver, &QSqlDriver::notification, this,
                [this](const QString& channel, QSqlDriver::NotificationSource source,
                       const QVariant& payload) { takeChangeNotice(channel, int(source), payload); });
}

void DataModule::takeChangeNotice(const QString& channel, int source, const QVariant& payload)
{
    if (channel != QLatin1String(DatabaseEngine::changeChannel) || source == int(QSqlDriver::SelfSource))
        return;
    // Only the notice that finds the set empty starts the timer; those arriving within the 100 ms
    // just add their names, and a name sent ten times is held once.
    const bool first = m_changedTables.isEmpty();
    m_changedTables.insert(payload.toString());
    // A burst of changes from one station is read once.
    if (first)
        QTimer::singleShot(100, this, &DataModule::refreshChangedTables);
}

void DataModule::refreshChangedTables()
{
    const QSet<QString> names = std::exchange(m_changedTables, {});
    for (const QString& name : names) {
        // The tables of screens and sessions: a row being edited is left alone (its owner reads the
        // table again when it needs); the others are read again and named, so that a window
        // showing one refreshes what it counts.
        for (DataTable* own : allTables()) {
            if (own != table(name) &&
                name.compare(QLatin1String(own->definition().name), Qt::CaseInsensitive) == 0 &&
                own->isOpen() && !own->isEditing() && own->refresh())
                emit changedElsewhere(own);
        }
        DataTable* t = table(name);
        if (!t || !t->isOpen())
            continue;
        if (t->isEditing()) { // a row open here is not disturbed: read again once it is settled
            if (m_changedTables.isEmpty())
                QTimer::singleShot(500, this, &DataModule::refreshChangedTables);
            m_changedTables.insert(name);
            continue;
        }
        if (t->refresh())
            emit changedElsewhere(t);
    }
}

bool DataModule::openConnection(const QString& path, bool readOnly)
{
    useDriver(DatabaseEngine::driverName(DatabaseEngine::Kind::Sqlite));
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    db.close();
    m_readOnly = readOnly;
    m_path = path;
    m_server.reset();
    m_connectionLost = false;
    // Open for reading and writing only: a missing file is an error, never a new empty database.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    // A file in a folder this user may not write, without the shared-memory file of its write-ahead
    // log, cannot be read with the log's locking (the engine must create that file): it is read as
    // it stands on disk.
    const QFileInfo file(path);
    const bool asItStands = readOnly && !QFileInfo(file.absolutePath()).isWritable() &&
                            !QFileInfo::exists(path + QStringLiteral("-shm"));
    // The path is percent-encoded because the name is read as a URI: a folder called A#1 becomes
    // A%231, where a bare # would end the path.
    db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
                       (readOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw")) +
                       (asItStands ? QStringLiteral("&immutable=1") : QString()));
    if (!db.open()) {
        reportEngineError(db.lastError().text().trimmed() + QStringLiteral("\n") +
                          QDir::toNativeSeparators(path));
        return false;
    }
    // A collation belongs to one SQLite connection, so it is installed at each opening, before the
    // tables are read.
    TurkishCollation::install(db);
    return true;
}

bool DataModule::startOnFile(const QString& path)
{
    m_damaged = false;
    if (!openConnection(path, false))
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery pragma(db);
    pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    // A database of an earlier layout is upgraded before any table reads it.
    const SchemaUpgrade::Result upgraded = SchemaUpgrade::upgrade(db, SchemaUpgrade::Tables::LeaveMissing);
    if (!upgraded.ok) {
        reportEngineError(upgraded.fromVersion > Schema::Version ? upgraded.error
                                                                 : DataTexts::upgradeFailed(upgraded.error));
        return false;
    }
    if (upgraded.duplicatesRemoved > 0) // told once: the next start finds the file upgraded
        emit errorOccurred(DataTexts::duplicateResultsRemoved(upgraded.duplicatesRemoved));
    return openTables();
}

bool DataModule::openTables()
{
    for (DataTable* t : allTables()) {
        if (!t->open())
            return false; // the table reported its own error
    }
    return true;
}

// Both sides are trimmed for the comparison, but the listed spelling is returned as stored: "
// Fizik " typed where the list has "Fizik" yields "Fizik". No match, or a closed subject table,
// gives an empty string.
QString DataModule::subjectAsListed(const QString& typed) const
{
    if (!subjects->isOpen())
        return {};
    const int column = subjects->fieldIndex(u"DersAdi");
    for (int row = 0; row < subjects->recordCount(); ++row) {
        const QString listed = subjects->valueAt(row, column).toString();
        if (TurkishText::sameIgnoringCase(listed.trimmed(), typed.trimmed()))
            return listed;
    }
    return {};
}

bool DataModule::startReadOnly(const QString& programFolder)
{
    m_damaged = false;
    return openReadOnly(databasePath(programFolder));
}

bool DataModule::startDamaged(const QString& programFolder)
{
    m_damaged = true;
    return openReadOnly(databasePath(programFolder));
}

bool DataModule::tablePassesCheck(const DataTable* table) const
{
    if (m_server)
        return true;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(QStringLiteral("PRAGMA quick_check(%1)").arg(QLatin1String(table->definition().name))) ||
        !q.next())
        return false;
    return q.value(0).toString() == QLatin1String("ok") && !q.next();
}

bool DataModule::openReadOnly(const QString& path)
{
    if (!openConnection(path, true))
        return false;
    bool all = true;
    for (DataTable* t : allTables())
        all = t->open() && all;
    return all;
}

bool DataModule::reopen(const std::function<bool()>& whileClosed)
{
    QList<Query*> openQueries;
    for (Query* q : findChildren<Query*>(Qt::FindDirectChildrenOnly)) {
        if (q->isOpen())
            openQueries << q;
        q->close();
    }
    for (DataTable* t : allTables()) {
        if (t->isEditing())
            t->cancel();
        t->close();
    }
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    const bool wasReadOnly = m_readOnly;
    const bool replaced = whileClosed();
    if (m_server) { // a server's database is never replaced from a station
        const bool opened = startOnServer(*m_server);
        emit reopened();
        return replaced && opened;
    }
    bool opened = !replaced && wasReadOnly ? openReadOnly(m_path) : startOnFile(m_path);
    for (Query* q : std::as_const(openQueries))
        opened = q->open() && opened;
    emit reopened();
    return replaced && opened;
}

DataTable* DataModule::table(QStringView name) const
{
    // Takes either the object name or the schema's table name, in upper or lower case. Names from
    // change notices are looked up here, and refreshChangedTables() passes over the null an
    // unknown one gives.
    for (DataTable* t : m_tables) {
        if (name.compare(t->objectName(), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String(t->definition().name), Qt::CaseInsensitive) == 0)
            return t;
    }
    return nullptr;
}
