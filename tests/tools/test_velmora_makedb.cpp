// velmora-makedb lays out a new database with the settings record ready for reading, and run
// again over a used database keeps its rows and its settings.
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

class TestVelmoraMakedb : public QObject {
    Q_OBJECT

private:
    static int install(const QString& path)
    {
        QProcess p;
        p.start(QStringLiteral(VELMORA_MAKEDB), {path, QStringLiteral(VELMORA_SEED_DIR)});
        p.waitForFinished(60000);
        return p.exitCode();
    }
    static QVariantList row(const QString& path, const QString& sql)
    {
        QVariantList values;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(path);
            db.open();
            QSqlQuery q(db);
            if (q.exec(sql) && q.next()) {
                for (int i = 0; i < q.record().count(); ++i)
                    values << q.value(i);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        return values;
    }

private slots:
    void newDatabaseCarriesTheSettingsRecord()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Data/velmora.db"));
        QCOMPARE(install(path), 0);
        const QString settings = QStringLiteral(
            "SELECT count(*), MinOkuma, Ciftark, length(kotu) > 1000, length(pekiyi) > 1000 FROM Ayar");
        QCOMPARE(row(path, settings), (QVariantList{1, 10, 3, 1, 1}));
        QCOMPARE(row(path, QStringLiteral("SELECT hex(substr(iyi, 1, 2)) FROM Ayar")),
                 QVariantList{QStringLiteral("FFD8")});

        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("use"));
            db.setDatabaseName(path);
            db.open();
            QSqlQuery(db).exec(QStringLiteral("UPDATE Ayar SET MinOkuma = 25"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("use"));
        QCOMPARE(install(path), 0);
        QCOMPARE(row(path, QStringLiteral("SELECT count(*), MinOkuma FROM Ayar")), (QVariantList{1, 25}));
    }
};

QTEST_MAIN(TestVelmoraMakedb)
#include "test_velmora_makedb.moc"
