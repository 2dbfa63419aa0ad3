// Creates the database an installation ships, or completes an existing one without touching its
// rows: velmora-makedb <database file> <seed folder>
#include "data/DatabaseBuilder.h"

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
        QTextStream(stdout) << "velmora-makedb: " << r.tablesCreated << " tables created in " << args[1] << '\n';
    return 0;
}
