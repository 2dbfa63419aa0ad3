#include "TempDatabase.h"

#include "data/DatabaseBuilder.h"

#include <QSqlQuery>
#include <QTest>

TempDatabase::TempDatabase(bool install)
{
    if (install) {
        const auto result = DatabaseBuilder::install(databasePath(), QStringLiteral(VELMORA_SEED_DIR));
        if (!result.ok)
            QTest::qFail(qPrintable(QStringLiteral("database install failed: ") + result.error), __FILE__,
                         __LINE__);
    }
}

TempDatabase::~TempDatabase()
{
    stop();
}

QString TempDatabase::databasePath() const
{
    return m_dir.filePath(QStringLiteral("Data/") + DataModule::databaseFileName());
}

bool TempDatabase::start()
{
    stop();
    m_errors.clear();
    m_dm = std::make_unique<DataModule>();
    DM = m_dm.get();
    QObject::connect(m_dm.get(), &DataModule::errorOccurred,
                     [this](const QString& text) { m_errors << text; });
    return m_dm->start(programFolder());
}

bool TempDatabase::dropTable(const QString& table)
{
    const QString connection = QStringLiteral("drop:") + databasePath();
    bool dropped = false;
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        raw.setDatabaseName(databasePath());
        dropped = raw.open() && QSqlQuery(raw).exec(QStringLiteral("DROP TABLE ") + table);
        raw.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return dropped;
}

void TempDatabase::stop()
{
    m_dm.reset();
    DM = nullptr;
}
