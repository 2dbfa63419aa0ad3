#pragma once

#include "DataSource.h"
#include "DataTable.h"
#include "Query.h"

#include <QObject>

#include <functional>

// The data module: the one owner of the database connection, a table object per table, the four
// query objects and the data sources that grids bind to. Every screen works on these shared
// objects directly, so a row changed on one screen is what the next screen sees.
class DataModule : public QObject {
    Q_OBJECT
public:
    explicit DataModule(QObject* parent = nullptr);
    ~DataModule() override;

    // The database file inside the Data folder.
    static QString databaseFileName() { return QStringLiteral("velmora.db"); }

    // Connects to <programFolder>Data and opens the tables in the start-up order. The first
    // failure is reported with the engine's own text and leaves that table and those after it
    // closed. Returns true when everything opened.
    bool start(const QString& programFolder);
    // The same on a database file elsewhere (the command-line tools' --data).
    bool startOnFile(const QString& databasePath);
    // Opens a damaged database for reading only: nothing is upgraded or written, and every table
    // the engine can still read opens (a failing one reports its error and the others go on).
    bool startReadOnly(const QString& programFolder);
    bool isReadOnly() const { return m_readOnly; }
    // Closes every table and query and the connection, runs `whileClosed` (which may replace the
    // database file), then opens the file again as start does: an earlier layout is upgraded, and
    // the queries that were open run again. The table, query and data source objects stay the same,
    // so the screens bound to them show the new rows. When `whileClosed` fails the file is opened
    // as it was before. True when the file was replaced and everything opened again.
    bool reopen(const std::function<bool()>& whileClosed);
    // The database file the module is connected to (empty before a start).
    QString currentDatabasePath() const { return m_path; }
    static QString databasePath(const QString& programFolder);
    QString connectionName() const { return m_connection; }

    DataTable* table(QStringView name) const; // by table or object name
    DataSource* dataSource(QStringView name) const;
    const QList<DataTable*>& tablesInOrder() const { return m_tables; }

    DataTable* TAyar;
    DataTable* TDers;
    DataTable* Togrenci;
    DataTable* TRapor;
    DataTable* TBrans;
    DataTable* TYGSFORMUL;
    DataTable* TFrekans;
    DataTable* Tilkod;
    DataTable* TSnvTanim;
    DataTable* TSnvSonuc;
    DataTable* TYGSSNV;
    DataTable* TYGSSNVFORMUL;
    DataTable* TYGSSONUC;

    Query* Qilkod;
    Query* QFrekans;
    Query* Query1;
    Query* QCompare;

    DataSource* DTAyar;
    DataSource* DTDers;
    DataSource* DTOgrenci;
    DataSource* DTSnvTanim;
    DataSource* DTSnvSonuc;
    DataSource* DTFrekans;
    DataSource* DTRapor;
    DataSource* DTilkod;
    DataSource* DTBrans;
    DataSource* DQilkod;
    DataSource* DQuery1;
    DataSource* DTYGSFORMUL;
    DataSource* DTYGSSNV;
    DataSource* DTYGSSNVFORMUL;
    DataSource* DTYGSSONUC;

signals:
    // Every failure of the connection or of a dataset, with its own text.
    void errorOccurred(const QString& text);
    // The connection was opened again by reopen(); isReadOnly() tells how.
    void reopened();

private:
    DataTable* makeTable(const char* name);
    Query* makeQuery(const char* name);
    DataSource* makeSource(const char* name, Dataset* dataset);
    bool openConnection(const QString& path, bool readOnly);
    bool openReadOnly(const QString& path);
    void reportEngineError(const QString& text);

    QString m_connection;
    QString m_path;
    QList<DataTable*> m_tables;
    QList<DataSource*> m_sources;
    bool m_readOnly = false;
};

// The global data module, created by the entry after the main window.
extern DataModule* DM;
