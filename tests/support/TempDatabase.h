#pragma once

#include "data/DataModule.h"

#include <QTemporaryDir>

#include <memory>

// A program folder in a temporary directory with a freshly installed database in Data/, and a data
// module started on it (installed as the global DM while it lives).
class TempDatabase {
public:
    explicit TempDatabase(bool install = true);
    ~TempDatabase();

    QString programFolder() const { return m_dir.path() + QLatin1Char('/'); }
    QString databasePath() const;
    // Starts a data module on the folder; false when the start-up reported an error.
    bool start();
    DataModule* dm() const { return m_dm.get(); }
    QStringList errors() const { return m_errors; }
    void stop(); // destroys the data module
    // Damages the installation: removes one table from the database file (no data module running).
    bool dropTable(const QString& table);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<DataModule> m_dm;
    QStringList m_errors;
};
