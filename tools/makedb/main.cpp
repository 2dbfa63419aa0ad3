// Creates the database an installation ships, or completes an existing one without touching its
// rows: velmora-makedb <database file> <seed folder>
#include "data/DataModule.h"
#include "data/DatabaseBuilder.h"
#include "settings/SettingsRecord.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: velmora-makedb <database file> <seed folder>\n";
        return 2;
    }
    const DatabaseBuilder::Result r = DatabaseBuilder::install(args[1], args[2]);
    if (!r.ok) {
        err << "velmora-makedb: " << r.error << '\n';
        return 1;
    }
    if (r.tablesCreated > 0)
        QTextStream(stdout) << "velmora-makedb: " << r.tablesCreated << " tables created in " << args[1]
                            << '\n';
    // The settings record with its defaults, so that reading works before the settings screen
    // was ever opened; an existing record is left as it is.
    DataModule dm;
    QObject::connect(&dm, &DataModule::errorOccurred, [&err](const QString& text) { err << text << '\n'; });
    if (!dm.startOnFile(args[1]) || !SettingsRecord::ensureExists(dm.TAyar)) {
        err << "velmora-makedb: the settings record could not be written\n";
        return 1;
    }
    return 0;
}
